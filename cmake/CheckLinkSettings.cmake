# Script mode: checks the link settings given with -D, the build's defaults for the rest,
# and fails as the configuration would.
#   cmake -DRIDDLES_TERMS_OF_USE_URL=... -P cmake/CheckLinkSettings.cmake
cmake_minimum_required(VERSION 3.25)
list(APPEND CMAKE_MODULE_PATH "${CMAKE_CURRENT_LIST_DIR}")
# Outside a project, set(... CACHE ...) does not apply; the defaults are read from the
# settings file itself so that there is one list of them.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/RiddlesLinkSettings.cmake" lines REGEX "^set\\(RIDDLES_[A-Z_]+ \"")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^set\\((RIDDLES_[A-Z_]+) \"([^\"]*)\"" matched "${line}")
  if(NOT DEFINED ${CMAKE_MATCH_1})
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
include(CheckLinkSettingsFunction)
riddles_check_link_settings()
message(STATUS "link settings are valid")
