# GCC 12 at -O2 and above warns falsely inside libstdc++'s std::string and std::vector
# code that it has inlined (-Wrestrict, -Wstringop-overflow, -Wfree-nonheap-object on
# sizes near 2^63 that no path can reach; later GCC releases no longer warn). Which of
# our files trip them depends on what the optimiser inlines, so a list of files goes
# stale with every change; these three warnings alone are therefore turned off for that
# compiler only, and only in the optimised builds. Every other compiler and build, and
# every other warning, stays as it is (CI builds the release flavour with -Werror).
if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
    AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13))
  return()
endif()

target_compile_options(riddles_options INTERFACE
  "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-restrict;-Wno-stringop-overflow;-Wno-free-nonheap-object>")
