# Helpers that give every module the same compiler settings.
#
#   riddles_module(NAME <target> [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...])
#     One library target per module folder. Headers are included by their path
#     from the repository root ("platform/foundation/Error.hpp"), so the root is
#     the include directory of every target.
#   riddles_test(NAME <target> [COST <seconds>] SOURCES ... DEPS ...)
#     A GoogleTest executable linked with the shared test main, registered with CTest.

set(RIDDLES_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")
cmake_path(NORMAL_PATH RIDDLES_ROOT)

add_library(riddles_options INTERFACE)
target_compile_options(riddles_options INTERFACE -Wall -Wextra -Wpedantic)
if(RIDDLES_WERROR)
  target_compile_options(riddles_options INTERFACE -Werror)
endif()
if(RIDDLES_SANITIZE)
  target_compile_options(riddles_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(riddles_options INTERFACE -fsanitize=address,undefined)
endif()
if(RIDDLES_FUZZ)
  target_compile_options(riddles_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(riddles_options INTERFACE -fsanitize=address,undefined)
endif()
# The test programs are position-dependent executables: each test runs in a process of its
# own, and a sanitizer build of a larger test program carries millions of relocations that
# the loader would otherwise apply at every start (about 0.4 s each).
if(RIDDLES_SANITIZE)
  target_link_options(riddles_options INTERFACE -no-pie)
endif()
# lld, where it is installed (scripts/setup installs it), links the large test programs
# several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" RIDDLES_HAVE_LLD)
if(RIDDLES_HAVE_LLD)
  target_link_options(riddles_options INTERFACE -fuse-ld=lld)
endif()
target_compile_definitions(riddles_options INTERFACE
  $<$<NOT:$<CONFIG:Release,MinSizeRel,RelWithDebInfo>>:RIDDLES_DEBUG_BUILD=1>)
target_include_directories(riddles_options INTERFACE "${RIDDLES_ROOT}")

function(riddles_module)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
    target_link_libraries(${ARG_NAME} PUBLIC riddles_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_link_libraries(${ARG_NAME} INTERFACE riddles_options ${ARG_DEPS})
  endif()
endfunction()

function(riddles_test)
  cmake_parse_arguments(ARG "" "NAME;COST" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE riddles_options riddles_test_support ${ARG_DEPS})
  # COST: a long test's expected seconds. A parallel run starts the costliest tests first,
  # so a fresh clone, which has no timings of its own, does not wait for them at its end.
  set(cost 0)
  if(ARG_COST)
    set(cost ${ARG_COST})
  endif()
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "RIDDLES_RESOURCES=${RIDDLES_ROOT}/Resources" COST ${cost})
endfunction()
