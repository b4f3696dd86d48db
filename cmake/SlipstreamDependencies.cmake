# Every dependency is a Debian package found through its CMake config or pkg-config.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(glm REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(tomlplusplus REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(stb::stb INTERFACE IMPORTED)  # header-only; a target so libraries can declare it
set_target_properties(stb::stb PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${STB_INCLUDE_DIR})
find_file(SLIPSTREAM_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
find_file(SLIPSTREAM_FONT_BOLD DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
# The fallback faces for the scripts the shipped font does not draw, in order of preference, looked
# for at start-up (a missing one is named in the log); each bold style is the "-Bold" file beside it.
# Another build (the web's) may pass its own list with -DSLIPSTREAM_FALLBACK_FONTS=...
if(NOT DEFINED SLIPSTREAM_FALLBACK_FONTS)
  set(SLIPSTREAM_FALLBACK_FONTS
      /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
      /usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf
      /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
      # The scripts of the other cultures ICU knows: Burmese words, and currency signs
      /usr/share/fonts/truetype/noto/NotoSansMyanmar-Regular.ttf
      /usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf
      /usr/share/fonts/truetype/noto/NotoSansBengali-Regular.ttf
      /usr/share/fonts/truetype/noto/NotoSansSinhala-Regular.ttf
      /usr/share/fonts/truetype/noto/NotoSansKhmer-Regular.ttf
      /usr/share/fonts/truetype/noto/NotoSansEthiopic-Regular.ttf
      /usr/share/fonts/truetype/noto/NotoSansArmenian-Regular.ttf
      /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf)
endif()
if(SLIPSTREAM_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SLIPSTREAM_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
