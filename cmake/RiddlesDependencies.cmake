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
