#!/usr/bin/env bash
# The browser build's tool chain and libraries, from Debian alone. Sourced by ./web and ./test.
#
# Debian's emscripten compiles; the libraries the desktop build takes from -dev packages are
# built here once from their Debian source packages (apt-get source) into a prefix under
# build/web-deps/ (SITECREW_WEB_DEPS moves it); header-only libraries are copied from the
# installed -dev packages. A stamp per library keeps the work for the next run.
set -euo pipefail

SITECREW_WEB_PACKAGES=(emscripten binaryen chromium dpkg-dev node-acorn python3-fonttools fonts-dejavu-core
  fonts-dejavu-extra)
SITECREW_WEB_SOURCES=(bullet recastnavigation simdjson pugixml imgui libsdl2 libmd)

# The environment every emscripten command needs on Debian: a writable copy of its library
# cache (Debian's is frozen, and wasm exceptions need library variants it lacks), and the
# node modules its JavaScript optimiser loads.
sitecrew_web_env() {
  export SITECREW_WEB_DEPS="${SITECREW_WEB_DEPS:-$PWD/build/web-deps}"
  local em="$SITECREW_WEB_DEPS/emscripten"
  export EM_CONFIG="$em/config" EM_CACHE="$em/cache"
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  if [ ! -f "$em/stamp" ]; then
    mkdir -p "$em"
    rm -rf "$EM_CACHE"
    cp -a /usr/share/emscripten/cache "$EM_CACHE"
    sed -e 's/^FROZEN_CACHE = .*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$EM_CONFIG"
    printf "\nCACHE = '%s'\n" "$EM_CACHE" >>"$EM_CONFIG"
    touch "$em/stamp"
  fi
}

sitecrew_web_install_packages() {
  local missing=()
  for p in "${SITECREW_WEB_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "sitecrew: the browser build needs: sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "sitecrew: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}" >/dev/null
}

# deb-src lines beside the deb ones, so apt-get source finds the library sources.
sitecrew_web_enable_sources() {
  local src=/etc/apt/sources.list.d/debian-src.sources
  [ -f "$src" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "sitecrew: apt-get source needs deb-src lines; as root: sed 's/^Types: deb\$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources > $src && apt-get update" >&2
    return 1
  fi
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$src"
  apt-get update -qq
}

# The source folder of one Debian source package (fetched once).
sitecrew_web_source_dir() {
  local pkg="$1" srcs="$SITECREW_WEB_DEPS/src"
  local dir
  dir=$(find "$srcs" -maxdepth 1 -type d -name "$pkg-[0-9]*" 2>/dev/null | head -1)
  if [ -z "$dir" ]; then
    mkdir -p "$srcs"
    (cd "$srcs" && apt-get source -qq "$pkg" >/dev/null 2>&1) ||
      { echo "sitecrew: apt-get source $pkg failed" >&2; return 1; }
    dir=$(find "$srcs" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -1)
  fi
  echo "$dir"
}

# Compiles sources into one static library of the prefix: NAME CFLAGS... -- SOURCES...
sitecrew_web_archive() {
  local name="$1"
  shift
  local flags=() objs=() out="$SITECREW_WEB_DEPS/obj/$name"
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done
  shift
  mkdir -p "$out"
  local pids=() i=0
  for s in "$@"; do
    local o="$out/$i-$(basename "${s%.*}").o"
    local cc=em++
    [[ "$s" == *.c ]] && cc=emcc
    $cc -O2 -w "${flags[@]}" -c "$s" -o "$o" &
    pids+=($!)
    objs+=("$o")
    i=$((i + 1))
    if [ ${#pids[@]} -ge 8 ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  done
  for p in "${pids[@]}"; do wait "$p"; done
  rm -f "$SITECREW_WEB_DEPS/prefix/lib/lib$name.a"
  emar rcs "$SITECREW_WEB_DEPS/prefix/lib/lib$name.a" "${objs[@]}"
}

sitecrew_web_build_library() {
  local lib="$1" p="$SITECREW_WEB_DEPS/prefix" dir
  local inc="$p/include" cxx=(-std=c++20 -fwasm-exceptions -mtail-call)
  mkdir -p "$inc" "$p/lib"
  case "$lib" in
    bullet)
      dir=$(sitecrew_web_source_dir bullet)
      mkdir -p "$inc/bullet"
      (cd "$dir/src" && find . -name '*.h' | tar -cf - -T -) | tar -xf - -C "$inc/bullet"
      sitecrew_web_archive bullet "${cxx[@]}" -I"$dir/src" -- \
        "$dir/src/btLinearMathAll.cpp" "$dir/src/btBulletCollisionAll.cpp" \
        "$dir/src/btBulletDynamicsAll.cpp"
      ;;
    recastnavigation)
      dir=$(sitecrew_web_source_dir recastnavigation)
      mkdir -p "$inc/recastnavigation"
      cp "$dir"/Recast/Include/*.h "$dir"/Detour/Include/*.h "$inc/recastnavigation/"
      sitecrew_web_archive recast "${cxx[@]}" -I"$inc/recastnavigation" -- \
        "$dir"/Recast/Source/*.cpp "$dir"/Detour/Source/*.cpp
      ;;
    simdjson)
      dir=$(sitecrew_web_source_dir simdjson)
      cp "$dir/singleheader/simdjson.h" "$inc/"
      sitecrew_web_archive simdjson "${cxx[@]}" -I"$inc" -- "$dir/singleheader/simdjson.cpp"
      ;;
    pugixml)
      dir=$(sitecrew_web_source_dir pugixml)
      cp "$dir/src/pugixml.hpp" "$dir/src/pugiconfig.hpp" "$inc/"
      sitecrew_web_archive pugixml "${cxx[@]}" -I"$inc" -- "$dir/src/pugixml.cpp"
      ;;
    imgui)
      dir=$(sitecrew_web_source_dir imgui)
      mkdir -p "$inc/imgui/backends"
      cp "$dir"/*.h "$inc/imgui/"
      cp "$dir"/backends/imgui_impl_opengl3*.h "$inc/imgui/backends/"
      # On emscripten imgui's GL back end assumes ES 2; the game draws with ES 3.
      sitecrew_web_archive imgui "${cxx[@]}" -DIMGUI_IMPL_OPENGL_ES3 -I"$dir" -- \
        "$dir"/imgui.cpp "$dir"/imgui_draw.cpp "$dir"/imgui_tables.cpp "$dir"/imgui_widgets.cpp \
        "$dir"/backends/imgui_impl_opengl3.cpp
      ;;
    libmd)
      dir=$(sitecrew_web_source_dir libmd)
      mkdir -p "$SITECREW_WEB_DEPS/obj/libmd-config"
      : >"$SITECREW_WEB_DEPS/obj/libmd-config/config.h"
      cp "$dir/include/sha2.h" "$inc/"
      sitecrew_web_archive md -I"$SITECREW_WEB_DEPS/obj/libmd-config" -I"$dir/include" \
        -I"$dir/src" -- "$dir/src/sha2.c"
      ;;
    libsdl2)
      dir=$(sitecrew_web_source_dir libsdl2)
      # SDL brings its own emscripten video, input and audio back ends.
      emcmake cmake -S "$dir" -B "$SITECREW_WEB_DEPS/obj/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$p" >/dev/null
      ninja -C "$SITECREW_WEB_DEPS/obj/sdl2" -j 8 install >/dev/null
      ;;
    headers)
      # Header-only libraries, as the desktop build finds them.
      cp -r /usr/include/nlohmann /usr/include/CLI "$inc/"
      mkdir -p "$inc/stb" "$SITECREW_WEB_DEPS/obj"
      cp /usr/include/stb/stb_image.h /usr/include/stb/stb_image_write.h "$inc/stb/"
      printf '#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n' \
        >"$SITECREW_WEB_DEPS/obj/stb_image.c"
      sitecrew_web_archive stb -I"$inc/stb" -- "$SITECREW_WEB_DEPS/obj/stb_image.c"
      # emscripten's libc++ 13 has coroutines only as <experimental/coroutine>: the same header
      # moved into namespace std serves as <coroutine>.
      mkdir -p "$inc/compat"
      sed -e 's/_LIBCPP_BEGIN_NAMESPACE_EXPERIMENTAL_COROUTINES/_LIBCPP_BEGIN_NAMESPACE_STD/' \
        -e 's/_LIBCPP_END_NAMESPACE_EXPERIMENTAL_COROUTINES/_LIBCPP_END_NAMESPACE_STD/' \
        -e 's/_VSTD_CORO::/std::/g' -e 's/_LIBCPP_EXPERIMENTAL_COROUTINE/SITECREW_COROUTINE_SHIM/g' \
        "$EM_CACHE/sysroot/include/c++/v1/experimental/coroutine" >"$inc/compat/coroutine"
      ;;
  esac
}

# Everything the web preset needs, each part built once.
sitecrew_web_deps() {
  sitecrew_web_install_packages
  sitecrew_web_env
  local parts=(headers "${SITECREW_WEB_SOURCES[@]}") need=()
  for lib in "${parts[@]}"; do
    [ -f "$SITECREW_WEB_DEPS/stamps/$lib" ] || need+=("$lib")
  done
  [ ${#need[@]} -eq 0 ] && return 0
  sitecrew_web_enable_sources
  mkdir -p "$SITECREW_WEB_DEPS/stamps"
  for lib in "${need[@]}"; do
    echo "sitecrew: building $lib for the browser" >&2
    local t=$SECONDS
    sitecrew_web_build_library "$lib"
    touch "$SITECREW_WEB_DEPS/stamps/$lib"
    echo "sitecrew: $lib built in $((SECONDS - t)) s" >&2
  done
}

# Configures (once) and builds the web preset: build/web/src/tools/sitecrew.{js,wasm,data} for
# the page, sitecrew_node.js for node.
sitecrew_web_build() {
  sitecrew_web_env
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))"
}

# The browser test's one npm package (playwright-core, which drives Debian's chromium), as
# pinned by tests/web/package-lock.json, installed beside the libraries.
sitecrew_web_test_deps() {
  local npm_dir="$SITECREW_WEB_DEPS/npm"
  if ! cmp -s tests/web/package-lock.json "$npm_dir/package-lock.json"; then
    mkdir -p "$npm_dir"
    cp tests/web/package.json tests/web/package-lock.json "$npm_dir/"
    (cd "$npm_dir" && npm ci --no-audit --no-fund --silent)
  fi
}
