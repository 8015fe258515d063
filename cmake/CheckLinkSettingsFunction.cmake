# The check of the link settings (RiddlesLinkSettings.cmake): every address must be a valid
# absolute URL as the game's URL parser reads one (ASCII characters that need no
# percent-encoding, a scheme, and for web addresses a host), each prefix must make one
# with an identifier after it, the support address must make a mailto link, and the
# identifiers and tokens are plain words. None of them may hold a quote or a backslash, so
# each stands unchanged in the generated header. A value that fails stops the
# configuration with a message naming the variable.

function(riddles_check_url variable text)
  set(url_characters "[A-Za-z0-9._~:/?#@!$&'()*+,;=%-]")
  if(NOT text MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:${url_characters}+$")
    message(FATAL_ERROR "${variable} is not a valid URL: \"${text}\"")
  endif()
  if(text MATCHES "%" AND NOT text MATCHES "^([^%]|%[0-9A-Fa-f][0-9A-Fa-f])*$")
    message(FATAL_ERROR "${variable} is not a valid URL (a \"%\" without two hex digits): \"${text}\"")
  endif()
  if(text MATCHES "^[Hh][Tt][Tt][Pp][Ss]?:" AND NOT text MATCHES "^[A-Za-z]+://[A-Za-z0-9.-]+(:[0-9]+)?([/?#].*)?$")
    message(FATAL_ERROR "${variable} is not a valid web address (scheme://host/...): \"${text}\"")
  endif()
endfunction()

function(riddles_check_word variable text pattern shape)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${variable} is not ${shape}: \"${text}\"")
  endif()
endfunction()

function(riddles_check_link_settings)
  riddles_check_word(RIDDLES_STORE_APP_ID "${RIDDLES_STORE_APP_ID}" "^[0-9][0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?[0-9]?$"
    "1 to 12 digits")
  foreach(variable RIDDLES_STORE_PROVIDER_TOKEN RIDDLES_STORE_CAMPAIGN_TOKEN RIDDLES_SOCIAL_PROFILE_HANDLE)
    riddles_check_word(${variable} "${${variable}}" "^[A-Za-z0-9._~-]+$" "a word of letters, digits, \".\", \"_\", \"~\" and \"-\"")
  endforeach()
  foreach(variable RIDDLES_TERMS_OF_USE_URL RIDDLES_PRIVACY_POLICY_URL)
    riddles_check_url(${variable} "${${variable}}")
  endforeach()
  foreach(variable RIDDLES_STORE_APP_PAGE_PREFIX RIDDLES_STORE_REVIEW_PAGE_PREFIX
      RIDDLES_SOCIAL_APP_PROFILE_PREFIX RIDDLES_SOCIAL_WEB_PROFILE_PREFIX)
    riddles_check_url(${variable} "${${variable}}1")
  endforeach()
  riddles_check_word(RIDDLES_SUPPORT_EMAIL "${RIDDLES_SUPPORT_EMAIL}" "^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+$" "a mail address")
  riddles_check_url(RIDDLES_SUPPORT_EMAIL "mailto:${RIDDLES_SUPPORT_EMAIL}")
endfunction()
