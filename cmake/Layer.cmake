# One static library per layer, made of every source below its folder.
set(VL_WARNINGS -Wall -Wextra -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 reports false overlaps inside libstdc++'s string code at -O3 (its bug 105329),
  # and strings in a std::variant copied at -O3 as maybe uninitialized; they stay visible
  # as warnings.
  list(APPEND VL_WARNINGS -Wno-error=restrict -Wno-error=maybe-uninitialized)
endif()
if(VL_FUZZ)
  # The gcc build holds every warning as an error; clang's further ones show here without
  # stopping the fuzzers.
  list(REMOVE_ITEM VL_WARNINGS -Werror)
endif()
set(VL_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined)
set(VL_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)

# Test builds link two dozen programs against the layers: shared layers keep one copy of each
# on disk instead of one per program.
if(VL_SHARED_LAYERS)
  set(VL_LAYER_KIND SHARED)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
else()
  set(VL_LAYER_KIND STATIC)
endif()

function(vl_options target)
  target_compile_options(${target} PRIVATE ${VL_WARNINGS})
  if(VL_SANITIZE)
    target_compile_options(${target} PRIVATE ${VL_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${VL_SANITIZER_FLAGS})
  endif()
  if(VL_FUZZ)
    # Coverage for the fuzzers reaches into every layer they call; the programs built beside
    # them link the same runtimes.
    target_compile_options(${target} PRIVATE ${VL_FUZZ_FLAGS})
    target_link_options(${target} PRIVATE ${VL_FUZZ_FLAGS})
  endif()
endfunction()

function(vl_layer name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    # A layer not written yet still links.
    set(sources ${CMAKE_BINARY_DIR}/empty_${name}.cpp)
    file(WRITE ${sources} "")
  endif()
  add_library(${name} ${VL_LAYER_KIND} ${sources})
  vl_options(${name})
  if(VL_SANITIZE)
    target_link_options(${name} INTERFACE ${VL_SANITIZER_FLAGS})
  endif()
endfunction()

# A program from one folder: vl_program(name dir LIBS...)
function(vl_program name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_executable(${name} ${sources})
  vl_options(${name})
  target_link_libraries(${name} PRIVATE ${ARGN})
endfunction()

# One GoogleTest binary per test folder: vl_test(name dir LIBS... [IN_ONE_PROCESS] [LABELS label...])
# IN_ONE_PROCESS adds one more test, the whole program in one process in an order of its own
# each run (the seed shows in its output): for programs quick enough to run twice.
function(vl_test name dir)
  cmake_parse_arguments(PARSE_ARGV 2 VL_TEST "IN_ONE_PROCESS" "" "LABELS")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Each program's own entry, in its objects: GoogleTest resolves from the shared support
  # layer as the tests' own calls do, never from a second copy.
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/main/TestMain.cpp)
  vl_options(${name})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${VL_TEST_UNPARSED_ARGUMENTS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  # Programs that tests start keep their credential key in the build tree, not the user's.
  # The limits catch hangs only: a loaded machine runs a test several times slower.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 600 PROPERTIES TIMEOUT 1800
    ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config" LABELS "${VL_TEST_LABELS}")
  if(VL_TEST_IN_ONE_PROCESS)
    add_test(NAME ${name}.in_one_process COMMAND ${name} --gtest_shuffle --gtest_random_seed=0)
    set_tests_properties(${name}.in_one_process PROPERTIES TIMEOUT 1800
      ENVIRONMENT "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config" LABELS "one-process;${VL_TEST_LABELS}")
  endif()
endfunction()

# One Google Benchmark program per capability: vl_bench(name dir LIBS...)
function(vl_bench name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  vl_options(${name})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE
    VL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VL_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()
