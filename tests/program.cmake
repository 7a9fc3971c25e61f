# program.cmake: the `wordwheel` program from the outside: its help (also through ./play), the
# explanation it gives without a display, a script run offscreen that leaves its screenshots,
# and scripts that fail (a bad line, a wait too long, a screenshot that cannot be written) with
# a non-zero exit.
if(TARGET wordwheel)
  set(ww_run ${CMAKE_CURRENT_BINARY_DIR}/program)
  add_test(NAME program.help COMMAND wordwheel --help)
  set_tests_properties(program.help PROPERTIES LABELS game
                       PASS_REGULAR_EXPRESSION "--offscreen.*--script FILE")

  # ./play prints the same help from its text file, without installing or building anything.
  add_test(NAME program.play_help
           COMMAND ${CMAKE_COMMAND} "-DFIRST=$<TARGET_FILE:wordwheel>;--help"
                   "-DSECOND=${CMAKE_SOURCE_DIR}/play;--help"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/OutputContains.cmake)
  set_tests_properties(program.play_help PROPERTIES LABELS game)

  add_test(NAME program.no_display COMMAND wordwheel --data-dir ${ww_run}/data)
  set_tests_properties(program.no_display PROPERTIES LABELS game
                       ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:;SDL_VIDEODRIVER=unset:"
                       PASS_REGULAR_EXPRESSION "play --offscreen --script FILE")

  add_test(NAME program.offscreen_script
           COMMAND wordwheel --offscreen --demo --data-dir ${ww_run}/data
                   --script ${CMAKE_CURRENT_SOURCE_DIR}/game/scripts/demo_tour.txt
                   --screenshot-dir ${ww_run}/shots)
  set_tests_properties(program.offscreen_script PROPERTIES LABELS game
                       PASS_REGULAR_EXPRESSION "Screenshot saved: ${ww_run}/shots/end.png")

  add_test(NAME program.headless_bad_script
           COMMAND wordwheel --backend headless --script ${CMAKE_CURRENT_SOURCE_DIR}/game/scripts/bad_line.txt)
  set_tests_properties(program.headless_bad_script PROPERTIES LABELS game
                       PASS_REGULAR_EXPRESSION "bad_line.txt: line 3: unknown key 'hyper'")

  # Scripts that fail: a non-zero exit and the line that says why (cmake's -D before -P).
  add_test(NAME program.wait_too_long
           COMMAND ${CMAKE_COMMAND}
                   "-DCOMMAND=$<TARGET_FILE:wordwheel>;--backend;headless;--data-dir;${ww_run}/wait-data;--script;${CMAKE_CURRENT_SOURCE_DIR}/game/scripts/wait_too_long.txt"
                   "-DEXPECT=wait_too_long.txt: line 2: '1e308' frames is longer than a script may wait"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectFailure.cmake)
  set_tests_properties(program.wait_too_long PROPERTIES LABELS game)

  add_test(NAME program.unwritable_screenshot
           COMMAND ${CMAKE_COMMAND}
                   "-DCOMMAND=$<TARGET_FILE:wordwheel>;--offscreen;--demo;--data-dir;${ww_run}/shot-data;--script;${CMAKE_CURRENT_SOURCE_DIR}/game/scripts/unwritable_screenshot.txt;--screenshot-dir;${ww_run}/unwritable"
                   "-DMAKE_DIRS=${ww_run}/unwritable/taken.png"
                   "-DEXPECT=unwritable_screenshot.txt: line 4: cannot write the screenshot ${ww_run}/unwritable/taken.png"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectFailure.cmake)
  set_tests_properties(program.unwritable_screenshot PROPERTIES LABELS game)
endif()
