# game.cmake: the game played end to end by the `wordwheel` program, offscreen: a script plays
# level 1 of the shipped pack by dragging across the wheel and checks the board is complete;
# a second run on the same data folder checks that the game resumes at level 2; a third, on
# its own fresh data, walks the screens and popups around the game (screens_tour.txt). The program
# exits non-zero when a script line fails (a check that does not hold included).
if(TARGET wordwheel)
  set(ww_game ${CMAKE_CURRENT_BINARY_DIR}/game_e2e)
  set(ww_game_scripts ${CMAKE_CURRENT_SOURCE_DIR}/game/scripts)
  # Pictures the game draws at start-up go to the run's own cache folder.
  set(ww_game_env "XDG_CACHE_HOME=${ww_game}/cache")

  add_test(NAME game.e2e_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/data)
  set_tests_properties(game.e2e_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_e2e_fresh)

  add_test(NAME game.play_level1
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/data
                   --script ${ww_game_scripts}/play_level1.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.play_level1 PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_e2e_fresh FIXTURES_SETUP game_e2e_played)

  add_test(NAME game.resume_level2
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/data
                   --script ${ww_game_scripts}/resume_level2.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.resume_level2 PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_e2e_played)

  add_test(NAME game.tour_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/tour_data)
  set_tests_properties(game.tour_fresh_data PROPERTIES LABELS game FIXTURES_SETUP game_tour_fresh)
  add_test(NAME game.screens_tour
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/tour_data
                   --script ${ww_game_scripts}/screens_tour.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.screens_tour PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_tour_fresh)

  # On a phone the events reach the event log; remote values from a local file make every
  # screen view count. Six taps and the code open the diagnostics menu (with screenshots); the
  # log then holds the menu, the game's scene, its screens and the level events in order.
  add_test(NAME game.diagnostics_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/diag_data)
  set_tests_properties(game.diagnostics_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_diag_fresh)
  add_test(NAME game.diagnostics_menu
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --device android
                   --data-dir ${ww_game}/diag_data
                   --remote-config ${CMAKE_CURRENT_SOURCE_DIR}/game/remote_config_all_screen_views.json
                   --script ${ww_game_scripts}/diagnostics_menu.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.diagnostics_menu PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_diag_fresh FIXTURES_SETUP game_diag_played)
  add_test(NAME game.diagnostics_event_log
           COMMAND ${CMAKE_COMMAND} -DLOG=${ww_game}/diag_data/analytics_events.ndjson
                   "-DEXPECTED=screen_view:HiddenMenu;screen_view:Main_Grid;screen_view:main;LevelStarted;screen_view:game_1;LevelFinished"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/game/check_event_log.cmake)
  set_tests_properties(game.diagnostics_event_log PROPERTIES LABELS game
                       FIXTURES_REQUIRED game_diag_played)
endif()
