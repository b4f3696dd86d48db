# Test code that several test executables share: a library of tests/support sources, built with
# the project's flags and seeing src/ and tests/. OBJECT libraries are linked whole (a heap
# counter that replaces operator new must not be left out of the link).
# slipstream_test_support(NAME [OBJECT] SOURCES files... [DEPS targets...])
function(slipstream_test_support name)
  cmake_parse_arguments(ARG "OBJECT" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_OBJECT)
    add_library(${name} OBJECT ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_definitions(${name} PRIVATE
    SLIPSTREAM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SLIPSTREAM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  slipstream_apply_flags(${name})
endfunction()

# One test executable per tested folder: tests/DIR/*.cpp (and its subfolders' with RECURSE)
# linked against DEPS and GoogleTest.
function(slipstream_test name dir)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    SLIPSTREAM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SLIPSTREAM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  slipstream_apply_flags(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8")
endfunction()
