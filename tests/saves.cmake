# saves.cmake: the `wordwheel` program on data folders with damaged or stale save files, and
# killed right after a level, each started again on the same folder (tests/game/save_faults.sh).
if(TARGET wordwheel)
  find_program(WW_BASH bash)
  find_program(WW_MKFIFO mkfifo)
  if(WW_BASH AND WW_MKFIFO)
    set(ww_saves ${CMAKE_CURRENT_BINARY_DIR}/save_faults)
    foreach(case IN ITEMS legacy_quit legacy_quit_mid_level legacy_killed killed_after_level
                          stale_temporaries fifo legacy_fifo damaged_game_number damaged_number
                          damaged_null damaged_list damaged_word damaged_random_bytes
                          out_of_range_int_max out_of_range_1e300)
      add_test(NAME saves.${case}
               COMMAND ${WW_BASH} ${CMAKE_CURRENT_SOURCE_DIR}/game/save_faults.sh ${case}
                       $<TARGET_FILE:wordwheel> ${CMAKE_CURRENT_SOURCE_DIR}/game/scripts
                       ${CMAKE_CURRENT_SOURCE_DIR}/game/saves ${ww_saves})
      set_tests_properties(saves.${case} PROPERTIES LABELS game TIMEOUT 300
                           ENVIRONMENT "XDG_CACHE_HOME=${ww_saves}/${case}/cache")
    endforeach()
  endif()
endif()
