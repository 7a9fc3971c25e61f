# game.cmake: the game played end to end by the `wordwheel` program, offscreen: a script plays
# level 1 of the shipped pack by dragging across the wheel and checks the board is complete;
# a second run on the same data folder checks that the game resumes at level 2; a third, on
# its own fresh data, walks the screens and popups around the game (screens_tour.txt); two more
# switch the language to Russian and check it is kept (language_switch.txt, language_restart.txt);
# a last pair plays levels 1 to 3 through the menus and the level-complete popup in English,
# switches to Russian, and starts the program again on that data to find every menu in Russian.
# The program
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

  # The language: switched to Russian in settings, then kept by a second run on the same data.
  add_test(NAME game.language_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/lang_data)
  set_tests_properties(game.language_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_language_fresh)
  add_test(NAME game.language_switch
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/lang_data
                   --script ${ww_game_scripts}/language_switch.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.language_switch PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_language_fresh FIXTURES_SETUP game_language_set)
  add_test(NAME game.language_restart
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/lang_data
                   --script ${ww_game_scripts}/language_restart.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.language_restart PROPERTIES LABELS game ENVIRONMENT "${ww_game_env}"
                       FIXTURES_REQUIRED game_language_set)

  # The device's language is English for these runs, whatever the machine's.
  set(ww_menus_env "${ww_game_env};LANG=en_US.UTF-8;LANGUAGE=;LC_ALL=;LC_MESSAGES=")
  add_test(NAME game.menus_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_game}/menus_data)
  set_tests_properties(game.menus_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_menus_fresh)
  add_test(NAME game.menus_levels1to3
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/menus_data
                   --script ${ww_game_scripts}/menus_levels1to3.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.menus_levels1to3 PROPERTIES LABELS game ENVIRONMENT "${ww_menus_env}"
                       FIXTURES_REQUIRED game_menus_fresh FIXTURES_SETUP game_menus_played)
  add_test(NAME game.menus_russian
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_game}/menus_data
                   --script ${ww_game_scripts}/menus_russian.txt --screenshot-dir ${ww_game}/shots)
  set_tests_properties(game.menus_russian PROPERTIES LABELS game ENVIRONMENT "${ww_menus_env}"
                       FIXTURES_REQUIRED game_menus_played)
endif()
