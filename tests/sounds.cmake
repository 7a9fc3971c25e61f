# sounds.cmake: the shipped sounds are exactly what the sound tool makes from its seed, and every
# one passes the level checks (peak at most -1 dBFS, effects start and end silent, the music loop
# is whole bars long and wraps without a click).
if(TARGET wordwheel-sounds)
  add_test(NAME sounds.shipped_files_match_their_seed
           COMMAND wordwheel-sounds check ${CMAKE_SOURCE_DIR}/content/sounds)
  set_tests_properties(sounds.shipped_files_match_their_seed PROPERTIES LABELS tools)
endif()
