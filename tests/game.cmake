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
endif()

# The first-play tutorial end to end: on a fresh data folder the hand's demonstration is
# pictured at three moments (checks say where the hand is), the script follows it through
# level 1, and a second run on the same folder shows no tutorial.
if(TARGET wordwheel)
  set(ww_tutorial ${CMAKE_CURRENT_BINARY_DIR}/game_tutorial)
  add_test(NAME game.tutorial_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_tutorial}/data)
  set_tests_properties(game.tutorial_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_tutorial_fresh)

  add_test(NAME game.tutorial_level1
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_tutorial}/data
                   --script ${ww_game_scripts}/tutorial_level1.txt --screenshot-dir ${ww_tutorial}/shots)
  set_tests_properties(game.tutorial_level1 PROPERTIES LABELS game
                       ENVIRONMENT "XDG_CACHE_HOME=${ww_tutorial}/cache"
                       FIXTURES_REQUIRED game_tutorial_fresh FIXTURES_SETUP game_tutorial_played)

  add_test(NAME game.tutorial_done
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_tutorial}/data
                   --script ${ww_game_scripts}/tutorial_done.txt --screenshot-dir ${ww_tutorial}/shots)
  set_tests_properties(game.tutorial_done PROPERTIES LABELS game
                       ENVIRONMENT "XDG_CACHE_HOME=${ww_tutorial}/cache"
                       FIXTURES_REQUIRED game_tutorial_played)
endif()

# Screen shapes end to end: the home, pack and game screens and the settings popup at phone,
# tablet and window sizes, reached by resizing the offscreen picture while the game runs
# (screen_shapes.txt), and a phone with a notch and a home bar given by --safe-area
# (screen_notch.txt). Each shape is checked for elements cut off or overlapping and for the
# background reaching the picture's corners, and pictured.
if(TARGET wordwheel)
  set(ww_shapes ${CMAKE_CURRENT_BINARY_DIR}/game_shapes)
  add_test(NAME game.shapes_fresh_data COMMAND ${CMAKE_COMMAND} -E rm -rf ${ww_shapes}/data
                                                ${ww_shapes}/notch_data)
  set_tests_properties(game.shapes_fresh_data PROPERTIES LABELS game
                       FIXTURES_SETUP game_shapes_fresh)
  add_test(NAME game.screen_shapes
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --data-dir ${ww_shapes}/data
                   --script ${ww_game_scripts}/screen_shapes.txt --screenshot-dir ${ww_shapes}/shots)
  add_test(NAME game.screen_notch
           COMMAND wordwheel --backend sdl --offscreen --seed 1 --size 1170x2532
                   --safe-area 141,102,0,0 --data-dir ${ww_shapes}/notch_data
                   --script ${ww_game_scripts}/screen_notch.txt --screenshot-dir ${ww_shapes}/shots)
  set_tests_properties(game.screen_shapes game.screen_notch PROPERTIES LABELS game
                       ENVIRONMENT "XDG_CACHE_HOME=${ww_shapes}/cache"
                       FIXTURES_REQUIRED game_shapes_fresh)
endif()
