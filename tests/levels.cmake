# levels.cmake: the level validator runs over the shipped English word data pack.
if(TARGET wordwheel-levels)
  add_test(NAME levels.validate_shipped_pack
           COMMAND wordwheel-levels validate ${CMAKE_SOURCE_DIR}/content/english.json)
  set_tests_properties(levels.validate_shipped_pack PROPERTIES LABELS tools)
endif()
