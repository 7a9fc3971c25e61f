# sounds.cmake: the shipped sounds are exactly what the sound tool makes from its seed, and every
# one passes the level checks (peak at most -1 dBFS, effects start and end silent, the music loop
# is whole bars long and wraps without a click).
if(TARGET wordwheel-sounds)
  add_test(NAME sounds.shipped_files_match_their_seed
           COMMAND wordwheel-sounds check ${CMAKE_SOURCE_DIR}/content/sounds/NonLanguage)
  set_tests_properties(sounds.shipped_files_match_their_seed PROPERTIES LABELS tools)
endif()

# The tool writes a whole set into an empty folder that then passes its own check.
if(TARGET wordwheel-sounds)
  add_test(NAME sounds.generate_writes_a_set_that_checks
           COMMAND sh -c "rm -rf \"$1\" && \"$0\" generate \"$1\" >/dev/null && \"$0\" check \"$1\" >/dev/null && rm -rf \"$1\""
                   $<TARGET_FILE:wordwheel-sounds> ${CMAKE_BINARY_DIR}/sounds-generated)
  set_tests_properties(sounds.generate_writes_a_set_that_checks PROPERTIES LABELS tools)
endif()
