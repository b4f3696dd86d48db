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

# How many CTest entries each test executable is split into. Each entry runs one share of the
# executable's tests (GoogleTest sharding), so a parallel ctest spreads a long executable over
# several cores while tests still share a process. An entry per test would repeat each process's
# start, one-time caches and leak check for every one of nearly 1,900 tests (see
# docs/performance.md).
set(SLIPSTREAM_TEST_SHARDS 4 CACHE STRING "CTest entries per test executable")

# One test executable per tested folder: tests/DIR/*.cpp (and its subfolders' with RECURSE)
# linked against DEPS and GoogleTest, in SLIPSTREAM_TEST_SHARDS entries NAME_1 ... Tests of the
# suites named in WINDOWED draw through a real window: their entries, NAME_windowed_1 ..., carry
# the label `windowed`.
function(slipstream_test name dir)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;WINDOWED" ${ARGN})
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

  if(ARG_WINDOWED)
    list(TRANSFORM ARG_WINDOWED APPEND ".*" OUTPUT_VARIABLE windowed)
    list(JOIN windowed ":" windowed)
    slipstream_test_shards(${name} ${name}_windowed "${windowed}" LABELS windowed)
    slipstream_test_shards(${name} ${name} "-${windowed}")
  else()
    slipstream_test_shards(${name} ${name} "*")
  endif()
endfunction()

# The tests of `target` that `filter` (a --gtest_filter) admits, as entries `prefix`_1 ... with
# extra test properties.
function(slipstream_test_shards target prefix filter)
  foreach(shard RANGE 1 ${SLIPSTREAM_TEST_SHARDS})
    math(EXPR index "${shard} - 1")
    add_test(NAME ${prefix}_${shard} COMMAND ${target} --gtest_filter=${filter})
    set_tests_properties(${prefix}_${shard} PROPERTIES
      ENVIRONMENT "LC_ALL=C.UTF-8;GTEST_TOTAL_SHARDS=${SLIPSTREAM_TEST_SHARDS};GTEST_SHARD_INDEX=${index}"
      ${ARGN})
  endforeach()
endfunction()
