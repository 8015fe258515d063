# GCC 12 at -O2 and above warns falsely inside libstdc++'s std::string and std::vector
# code that it has inlined (-Wrestrict, -Wstringop-overflow, -Wfree-nonheap-object on
# sizes near 2^63 that no path can reach; later GCC releases no longer warn). Those
# three warnings are turned off only for that compiler, only in the optimised builds,
# and only for the files where they arise; every other file keeps them. A file that
# newly trips one of them in `scripts/build release` (CI builds it with -Werror) is
# added to its list here after checking that the warning points into the standard
# library.
if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
    AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12 AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13))
  return()
endif()

function(riddles_silence_gcc12_false_positive)
  cmake_parse_arguments(ARG "" "WARNING;TARGET" "FILES" ${ARGN})
  if(NOT TARGET ${ARG_TARGET})
    return()
  endif()
  get_target_property(source_dir ${ARG_TARGET} SOURCE_DIR)
  list(TRANSFORM ARG_FILES PREPEND "${source_dir}/")
  set_property(SOURCE ${ARG_FILES} TARGET_DIRECTORY ${ARG_TARGET} APPEND PROPERTY
    COMPILE_OPTIONS "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-${ARG_WARNING}>")
endfunction()

riddles_silence_gcc12_false_positive(WARNING restrict TARGET platform_foundation
  FILES FileIO.cpp URL.cpp UserDefaults.cpp)
riddles_silence_gcc12_false_positive(WARNING restrict TARGET platform_ui
  FILES animation/AnimationView.cpp collections/UICollectionView.cpp)
riddles_silence_gcc12_false_positive(WARNING restrict TARGET UtilsCore
  FILES Sources/Extensions/Foundation/String+Interpolation.cpp)
riddles_silence_gcc12_false_positive(WARNING free-nonheap-object TARGET Services
  FILES Settings/Settings.cpp)
riddles_silence_gcc12_false_positive(WARNING restrict TARGET PlatformFoundationTests
  FILES DescriptionTest.cpp)
riddles_silence_gcc12_false_positive(WARNING stringop-overflow TARGET PlatformAudioTests
  FILES AVAudioPlayerTest.cpp PCMAudioTest.cpp)
riddles_silence_gcc12_false_positive(WARNING restrict TARGET DatasetToolTests
  FILES DatasetCommandTest.cpp)
