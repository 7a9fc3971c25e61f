# Helpers that turn a source folder into a layer library without listing files by hand.
set(WW_LAYER_TARGETS "" CACHE INTERNAL "")

# ww_layer(name folder [EXCLUDE subpath...]): a static library of every .cpp under folder.
# A folder without sources yields an interface library so links to it stay valid.
function(ww_layer name folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/${ex}")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_compile_definitions(${name} PUBLIC WW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  endif()
  set(WW_LAYER_TARGETS ${WW_LAYER_TARGETS} ${name} CACHE INTERNAL "")
endfunction()

# ww_link(a b): a uses b, whichever kind of library each turned out to be.
function(ww_link a b)
  get_target_property(kind ${a} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${a} INTERFACE ${b})
  else()
    target_link_libraries(${a} PUBLIC ${b})
  endif()
endfunction()
