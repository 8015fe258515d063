# Every third-party library the project links, found once here. scripts/setup
# installs the Debian packages that provide them; keep the two lists in step.
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
if(RIDDLES_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(RIDDLES_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
pkg_check_modules(UUID REQUIRED IMPORTED_TARGET uuid)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
# Debian's Python runs the build-time generators (the string catalogue); the pyenv
# interpreter that may come first on PATH is not part of the build.
find_program(RIDDLES_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
pkg_check_modules(RLOTTIE REQUIRED IMPORTED_TARGET rlottie)
# GIO: the network monitor and the session bus (platform/system); libnotify shows the
# desktop notifications over that bus.
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
# SDL2: the window (platform/ui/sdl) and the sound device (platform/audio).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# libX11 (it comes with SDL2's development package): the window reads the desktop's scale
# from the X server's resources and gives the X server its icon at every size (SDL hands over
# one); the end-to-end test and the start-up benchmarks find the game's window and read its
# pixels from the X server. libXdamage: the idle benchmark counts the frames the game presents.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
if(RIDDLES_BUILD_TESTS OR RIDDLES_BUILD_BENCHMARKS)
  pkg_check_modules(XDAMAGE REQUIRED IMPORTED_TARGET xdamage)
endif()

# OpenCV's DNN module runs the two classifiers (platform/ml). Debian's per-module -dev
# packages ship neither a CMake package nor a pkg-config file, so headers and libraries are
# found directly.
find_path(OpenCV_DNN_INCLUDE_DIR opencv2/dnn.hpp PATH_SUFFIXES opencv4 REQUIRED)
find_library(OpenCV_CORE_LIBRARY opencv_core REQUIRED)
find_library(OpenCV_DNN_LIBRARY opencv_dnn REQUIRED)
add_library(OpenCV::dnn INTERFACE IMPORTED)
target_include_directories(OpenCV::dnn INTERFACE "${OpenCV_DNN_INCLUDE_DIR}")
target_link_libraries(OpenCV::dnn INTERFACE "${OpenCV_DNN_LIBRARY}" "${OpenCV_CORE_LIBRARY}")
