#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, Bullet, SQLite, ICU, HarfBuzz) from Debian's source
# packages with Emscripten, and gathers the header-only ones (GLM, {fmt}, toml++, CLI11, stb) from
# their Debian packages' own include folders. Everything goes to a cache outside the checkout,
# one folder per package and version, so a second run costs nothing:
#   ${SLIPSTREAM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/slipstream-web}/
#     apt/                 a private source list and package lists (the machine's own stay untouched)
#     src/<package>-<version>/   the unpacked Debian source
#     <package>-<version>/ its static libraries and headers (lib/, include/), "built" when complete
#     prefix -> ...        what cmake/SlipstreamWebDependencies.cmake reads (written last)
# Usage: scripts/web-deps.sh [--print-prefix]   (SLIPSTREAM_WEB_JOBS, default 3)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${SLIPSTREAM_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/slipstream-web}"
jobs="${SLIPSTREAM_WEB_JOBS:-3}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # Emscripten's JavaScript passes need Debian's acorn
mkdir -p "$cache"

say() { echo "web-deps: $*" >&2; }

# --- apt with a private source list: deb-src entries for the machine's own Debian sources ------
apt_dir="$cache/apt"
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=$(id -un)" -o "Debug::NoLocking=1")
prepare_apt() {
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local source
  for source in /etc/apt/sources.list.d/*.sources; do
    [ -e "$source" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$source" > "$apt_dir/sources.list.d/$(basename "$source")"
  done
  if [ -s /etc/apt/sources.list ]; then
    sed -n 's/^deb\s/deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list.d/main.list"
  fi
  if [ ! -e "$apt_dir/lists/updated" ]; then
    say "reading the source package lists"
    apt-get "${apt_opts[@]}" -q update >&2
    touch "$apt_dir/lists/updated"
  fi
}

# The version apt would fetch of a source package.
source_version() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | head -n 1
}

# Unpacks the Debian source of $1 at $2 (its version) into src/, once; prints the source folder.
unpack_source() {
  local package="$1" version="$2" dir="$cache/src/$1-$2"
  if [ ! -e "$dir/.unpacked" ]; then
    rm -rf "$dir" && mkdir -p "$dir/download"
    say "downloading the source of $package $version"
    (cd "$dir/download" && apt-get "${apt_opts[@]}" -q source --download-only "$package=$version" >&2)
    # Debian's own patches applied, as the distribution builds it.
    (cd "$dir/download" && dpkg-source --no-check -x ./*.dsc "$dir/tree" >&2)
    touch "$dir/.unpacked"
  fi
  echo "$dir/tree"
}

# --- the libraries ------------------------------------------------------------------------------
build_sdl2() {
  local src="$1" out="$2"
  emcmake cmake -S "$src" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >&2
  cmake --build "$out/build" -j "$jobs" >&2
  cmake --install "$out/build" >&2
}

build_bullet() {
  local src="$1" out="$2"
  emcmake cmake -S "$src" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DINSTALL_LIBS=ON \
    -DUSE_DOUBLE_PRECISION=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >&2
  # Only what the game links: dynamics, collision and the maths under them.
  cmake --build "$out/build" -j "$jobs" --target BulletDynamics BulletCollision LinearMath >&2
  mkdir -p "$out/lib" "$out/include/bullet"
  find "$out/build" -name 'lib*.a' -exec cp {} "$out/lib/" \;
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$out/include/bullet/" \;)
}

build_sqlite3() {
  local src="$1" out="$2"
  mkdir -p "$out/build" "$out/lib" "$out/include"
  # The amalgamation is made by the source tree's own build; its configure and make need tclsh.
  if [ ! -e "$out/build/sqlite3.c" ]; then
    (cd "$out/build" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >&2)
  fi
  emcc -O2 -c "$out/build/sqlite3.c" -o "$out/build/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_OMIT_DEPRECATED -DSQLITE_DEFAULT_MEMSTATUS=0
  emar rcs "$out/lib/libsqlite3.a" "$out/build/sqlite3.o"
  cp "$out/build/sqlite3.h" "$out/include/"
}

# HarfBuzz's own single-file build (src/harfbuzz.cc) without FreeType, GLib or ICU: the game
# shapes with its own fonts' tables only; no threads in the page.
build_harfbuzz() {
  local src="$1" out="$2"
  mkdir -p "$out/build" "$out/lib" "$out/include/harfbuzz"
  em++ -O2 -std=c++11 -fno-exceptions -fno-rtti -DHB_NO_MT -c "$src/src/harfbuzz.cc" -o "$out/build/harfbuzz.o"
  emar rcs "$out/lib/libharfbuzz.a" "$out/build/harfbuzz.o"
  cp "$src"/src/hb.h "$src"/src/hb-*.h "$out/include/harfbuzz/"
}

# ICU's common and i18n libraries compiled as they are, without the autotools build (a cross build
# there wants a host build of its own). The data is Debian's prebuilt archive less what the game
# never asks for (break rules, converters, zones, units, language and region names,
# transliterators, spell-out rules): locales' number formats, currencies and collation stay.
build_icu() {
  local src="$1/source" out="$2"
  mkdir -p "$out/project" "$out/share/icu"
  cat > "$out/project/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.13)
project(icu C CXX)
set(CMAKE_CXX_STANDARD 17)
add_compile_definitions(U_STATIC_IMPLEMENTATION U_ENABLE_DYLOAD=0 U_CHARSET_IS_UTF8=1 UCONFIG_NO_LEGACY_CONVERSION=1
                        U_HAVE_STRTOD_L=0 "ICU_DATA_DIR=\"${ICU_DATA_DIR}\"")
file(GLOB uc ${ICU_SOURCE}/common/*.cpp ${ICU_SOURCE}/common/*.c)
add_library(icuuc STATIC ${uc})
target_compile_definitions(icuuc PRIVATE U_COMMON_IMPLEMENTATION)
target_include_directories(icuuc PUBLIC ${ICU_SOURCE}/common)
file(GLOB i18n ${ICU_SOURCE}/i18n/*.cpp)
add_library(icui18n STATIC ${i18n})
target_compile_definitions(icui18n PRIVATE U_I18N_IMPLEMENTATION)
target_include_directories(icui18n PRIVATE ${ICU_SOURCE}/i18n ${ICU_SOURCE}/common)
add_library(icudata STATIC ${ICU_SOURCE}/stubdata/stubdata.cpp)
target_include_directories(icudata PRIVATE ${ICU_SOURCE}/common)
install(TARGETS icuuc icui18n icudata ARCHIVE DESTINATION lib)
install(DIRECTORY ${ICU_SOURCE}/common/unicode ${ICU_SOURCE}/i18n/unicode DESTINATION include)
CMAKE
  emcmake cmake -S "$out/project" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out" \
    -DICU_SOURCE="$src" -DICU_DATA_DIR=/usr/share/slipstream/icu >&2
  cmake --build "$out/build" -j "$jobs" >&2
  cmake --install "$out/build" >&2
  local archive
  archive="$(ls "$src"/data/in/icudt*l.dat)"
  icupkg -l "$archive" | grep -E '^(brkitr|lang|region|rbnf|translit|unit|zone)/|[.](cnv|spp|cfu)$|^(zoneinfo64|timezoneTypes|windowsZones|metaZones|tzdbNames)[.]res$|^(cnvalias|unames)[.]icu$' \
    > "$out/build/data-left-out.txt"
  icupkg -r "$out/build/data-left-out.txt" "$archive" "$out/share/icu/$(basename "$archive")" >&2
}

# Builds $1 once into <package>-<version>; prints that folder.
library() {
  local package="$1" builder="$2" version src out
  version="$(source_version "$package")"
  [ -n "$version" ] || { say "no source package $package in the package lists"; exit 1; }
  out="$cache/$package-${version//[:~]/_}"
  if [ ! -e "$out/built" ]; then
    src="$(unpack_source "$package" "$version")"
    say "building $package $version with Emscripten (-j $jobs)"
    rm -rf "$out" && mkdir -p "$out"
    "$builder" "$src" "$out"
    touch "$out/built"
  fi
  echo "$out"
}

# --- header-only libraries: each package's own include folder, copied, never /usr/include whole --
headers() {
  local out="$cache/headers-$(dpkg-query -W -f='${Version}' libglm-dev libfmt-dev libtomlplusplus-dev libcli11-dev libstb-dev | md5sum | cut -c1-12)"  # one per set of versions
  if [ ! -e "$out/built" ]; then
    rm -rf "$out"
    local folder
    for folder in glm fmt toml++ CLI; do
      mkdir -p "$out/$folder" && cp -r "/usr/include/$folder" "$out/$folder/"
    done
    cp -r /usr/include/stb "$out/stb"  # included as <stb_truetype.h>, as on the desktop
    touch "$out/built"
  fi
  echo "$out"
}

prepare_apt
sdl2="$(library libsdl2 build_sdl2)"
bullet="$(library bullet build_bullet)"
sqlite3="$(library sqlite3 build_sqlite3)"
icu="$(library icu build_icu)"
harfbuzz="$(library harfbuzz build_harfbuzz)"
header_only="$(headers)"
cat > "$cache/prefix.cmake.new" <<CMAKE
set(SLIPSTREAM_WEB_SDL2 "$sdl2")
set(SLIPSTREAM_WEB_BULLET "$bullet")
set(SLIPSTREAM_WEB_SQLITE3 "$sqlite3")
set(SLIPSTREAM_WEB_ICU "$icu")
set(SLIPSTREAM_WEB_HARFBUZZ "$harfbuzz")
set(SLIPSTREAM_WEB_HEADERS "$header_only")
CMAKE
mv "$cache/prefix.cmake.new" "$cache/prefix.cmake"
if [ "${1:-}" = "--print-prefix" ]; then echo "$cache/prefix.cmake"; fi
say "ready: $cache/prefix.cmake"
