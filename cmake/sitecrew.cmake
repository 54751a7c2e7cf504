# sitecrew_library(NAME SOURCES... DEPS ...): one library per module, headers beside sources,
# included as "platform/<module>/<file>.h" from src/.
function(sitecrew_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# sitecrew_test(NAME SOURCES... DEPS ...): one GoogleTest binary, its cases registered with CTest.
function(sitecrew_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE SITECREW_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SITECREW_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# sitecrew_part_tests(PREFIX PARTS... DEPS ...): one test binary per subfolder, PREFIX_<part>_tests,
# so each part of a subsystem builds and runs on its own.
function(sitecrew_part_tests prefix)
  cmake_parse_arguments(ARG "" "" "PARTS;DEPS" ${ARGN})
  foreach(part ${ARG_PARTS})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${part}/*.cpp)
    if(sources)
      sitecrew_test(${prefix}_${part}_tests SOURCES ${sources} DEPS ${ARG_DEPS})
    endif()
  endforeach()
endfunction()
