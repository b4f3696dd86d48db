# The web build's dependencies, under the same target names as the desktop's (so src/ declares
# them once): static libraries that scripts/web-deps.sh built with Emscripten from Debian's source
# packages, header-only libraries from their Debian packages' own include folders, OpenAL and
# WebGL 2 from Emscripten itself. SLIPSTREAM_WEB_DEPS names the prefix file the script wrote.
set(SLIPSTREAM_WEB_DEPS "" CACHE FILEPATH "The prefix.cmake that scripts/web-deps.sh writes")
if(NOT SLIPSTREAM_WEB_DEPS)
  if(DEFINED ENV{SLIPSTREAM_WEB_CACHE})
    set(SLIPSTREAM_WEB_DEPS "$ENV{SLIPSTREAM_WEB_CACHE}/prefix.cmake")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(SLIPSTREAM_WEB_DEPS "$ENV{XDG_CACHE_HOME}/slipstream-web/prefix.cmake")
  else()
    set(SLIPSTREAM_WEB_DEPS "$ENV{HOME}/.cache/slipstream-web/prefix.cmake")
  endif()
endif()
if(NOT EXISTS "${SLIPSTREAM_WEB_DEPS}")
  message(FATAL_ERROR "${SLIPSTREAM_WEB_DEPS} is missing: run scripts/web-deps.sh first")
endif()
include("${SLIPSTREAM_WEB_DEPS}")

function(slipstream_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES;LINK_OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${ARG_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}"
    INTERFACE_LINK_OPTIONS "${ARG_LINK_OPTIONS}")
endfunction()

set(web_headers ${SLIPSTREAM_WEB_HEADERS})
slipstream_web_library(glm::glm INCLUDES ${web_headers}/glm)
slipstream_web_library(fmt::fmt INCLUDES ${web_headers}/fmt DEFINES FMT_HEADER_ONLY)
slipstream_web_library(CLI11::CLI11 INCLUDES ${web_headers}/CLI)
slipstream_web_library(tomlplusplus::tomlplusplus INCLUDES ${web_headers}/toml++)
slipstream_web_library(stb::stb INCLUDES ${web_headers}/stb)
slipstream_web_library(SQLite::SQLite3 INCLUDES ${SLIPSTREAM_WEB_SQLITE3}/include
                       LIBS ${SLIPSTREAM_WEB_SQLITE3}/lib/libsqlite3.a)
slipstream_web_library(ICU::uc INCLUDES ${SLIPSTREAM_WEB_ICU}/include
                       LIBS ${SLIPSTREAM_WEB_ICU}/lib/libicuuc.a ${SLIPSTREAM_WEB_ICU}/lib/libicudata.a)
slipstream_web_library(ICU::i18n INCLUDES ${SLIPSTREAM_WEB_ICU}/include
                       LIBS ${SLIPSTREAM_WEB_ICU}/lib/libicui18n.a ICU::uc)
slipstream_web_library(PkgConfig::HARFBUZZ INCLUDES ${SLIPSTREAM_WEB_HARFBUZZ}/include/harfbuzz
                       LIBS ${SLIPSTREAM_WEB_HARFBUZZ}/lib/libharfbuzz.a)
slipstream_web_library(SDL2::SDL2 INCLUDES ${SLIPSTREAM_WEB_SDL2}/include/SDL2
                       LIBS ${SLIPSTREAM_WEB_SDL2}/lib/libSDL2.a)
slipstream_web_library(PkgConfig::BULLET INCLUDES ${SLIPSTREAM_WEB_BULLET}/include/bullet
                       LIBS ${SLIPSTREAM_WEB_BULLET}/lib/libBulletDynamics.a
                            ${SLIPSTREAM_WEB_BULLET}/lib/libBulletCollision.a
                            ${SLIPSTREAM_WEB_BULLET}/lib/libLinearMath.a)
slipstream_web_library(PkgConfig::OPENAL LINK_OPTIONS -lopenal)
# WebGL 2 is OpenGL ES 3.0: the renderer's GL calls reach it through a small stand-in for
# libepoxy's header.
slipstream_web_library(PkgConfig::EPOXY INCLUDES ${CMAKE_SOURCE_DIR}/web/include
                       LINK_OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# The game's fonts and the culture data, packed into the download at the paths the game reads.
set(SLIPSTREAM_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(SLIPSTREAM_FONT_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(SLIPSTREAM_WEB_ICU_DATA ${SLIPSTREAM_WEB_ICU}/share/icu)
# What Emscripten's standard library lacks of C++20, for every target.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
