# Precompiled headers: every test program shares one of GoogleTest, GoogleMock
# and the standard headers most files include, compiled once per
# configuration; the game's own libraries share one of the standard headers.
# Parsing these dominated the compile of a test file.
#   wrapline_precompile(TARGET... KIND tests|sources)
option(WRAPLINE_PCH "Precompile the heavy headers shared by many files" ON)

set(WRAPLINE_PCH_STD <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <coroutine>
  <cstdint> <cstdio> <deque> <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional>
  <random> <set> <span> <sstream> <string> <string_view> <thread> <unordered_map> <variant> <vector>)

if(WRAPLINE_PCH)
  # SDL's flags define _REENTRANT for its users, and a header precompiled
  # without it is refused by them; glibc ignores it, so every file gets it.
  add_compile_definitions(_REENTRANT)
  # Likewise clang refuses a header precompiled without -pthread in a file
  # built with it, and nearly every file is (the core links the threads).
  add_compile_options(-pthread)
  # Each header set belongs to a tiny object library the others reuse; it
  # carries no definitions of its own, so a user's extra ones never clash.
  file(WRITE ${CMAKE_BINARY_DIR}/pch/pch_anchor.cpp "// the precompiled headers' own translation unit\n")
  add_library(wrapline_pch_sources OBJECT ${CMAKE_BINARY_DIR}/pch/pch_anchor.cpp)
  target_precompile_headers(wrapline_pch_sources PRIVATE ${WRAPLINE_PCH_STD})
  target_compile_options(wrapline_pch_sources PRIVATE ${WRAPLINE_FUZZ_COVERAGE})
  if(BUILD_TESTING)
    add_library(wrapline_pch_tests OBJECT ${CMAKE_BINARY_DIR}/pch/pch_anchor.cpp)
    target_link_libraries(wrapline_pch_tests PRIVATE GTest::gtest GTest::gmock)
    target_compile_options(wrapline_pch_tests PRIVATE ${WRAPLINE_TEST_CODE_OPTIONS})
    target_precompile_headers(wrapline_pch_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h> ${WRAPLINE_PCH_STD})
  endif()
endif()

function(wrapline_precompile)
  cmake_parse_arguments(ARG "" "KIND" "" ${ARGN})
  if(NOT WRAPLINE_PCH)
    return()
  endif()
  foreach(target ${ARG_UNPARSED_ARGUMENTS})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_precompile_headers(${target} REUSE_FROM wrapline_pch_${ARG_KIND})
    endif()
  endforeach()
endfunction()
