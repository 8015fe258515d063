# The addresses and identifiers that tie the build to the maker's accounts and web sites:
# settings of the build (CMake cache variables), checked when the build is configured and
# written into one generated header, "Sources/Generated/LinkSettings.hpp", which the code
# reads through the interface target `riddles_link_settings`. The defaults are reserved
# example.org addresses, never a real host.
#
# The check is a function of its own so that a test can run it on chosen values in
# script mode (cmake -P cmake/CheckLinkSettings.cmake).

set(RIDDLES_STORE_APP_ID "100000001" CACHE STRING
  "The game's identifier in the application store (1 to 12 digits; RIDDLES_STORE_APP_ID or keys.json overrides it at run time)")
set(RIDDLES_STORE_APP_PAGE_PREFIX "https://store.example.org/app/id" CACHE STRING
  "The store's page of an application: this prefix, then the identifier")
set(RIDDLES_STORE_REVIEW_PAGE_PREFIX "https://store.example.org/review?id=" CACHE STRING
  "The store's write-a-review page of an application: this prefix, then the identifier")
set(RIDDLES_STORE_PROVIDER_TOKEN "riddles-provider" CACHE STRING
  "The provider token of the store's page links (query key pt)")
set(RIDDLES_STORE_CAMPAIGN_TOKEN "riddles" CACHE STRING
  "The campaign token of the store's page links (query key ct): the product's name in lower case")
set(RIDDLES_TERMS_OF_USE_URL "https://riddles.example.org/tos/" CACHE STRING "The terms-of-use page")
set(RIDDLES_PRIVACY_POLICY_URL "https://riddles.example.org/pp/" CACHE STRING "The privacy-policy page")
set(RIDDLES_SOCIAL_APP_PROFILE_PREFIX "instagram://user?username=" CACHE STRING
  "The social network application's link to a profile: this prefix, then the handle")
set(RIDDLES_SOCIAL_WEB_PROFILE_PREFIX "https://social.example.org/" CACHE STRING
  "The social network's web page of a profile: this prefix, then the handle")
set(RIDDLES_SOCIAL_PROFILE_HANDLE "tovrin_zelkza" CACHE STRING "The maker's handle on the social network")
set(RIDDLES_SUPPORT_EMAIL "support@riddles.example.org" CACHE STRING "The address of the support mail")

include(CheckLinkSettingsFunction)
riddles_check_link_settings()

set(RIDDLES_LINK_SETTINGS_INCLUDE "${CMAKE_BINARY_DIR}/link_settings/include")
configure_file("${CMAKE_CURRENT_LIST_DIR}/LinkSettings.hpp.in"
  "${RIDDLES_LINK_SETTINGS_INCLUDE}/Sources/Generated/LinkSettings.hpp" @ONLY)
add_library(riddles_link_settings INTERFACE)
target_include_directories(riddles_link_settings INTERFACE "${RIDDLES_LINK_SETTINGS_INCLUDE}")
