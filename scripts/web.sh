#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly + WebGL 2) into build/web:
# gunwake.html, gunwake.js, gunwake.wasm and gunwake.data (the packed content).
#
# Debian's emscripten comes with scripts/web-packages.txt. Its own SDL2 and Bullet ports
# would download from the network, so the same Debian sources the desktop build links
# against are fetched with apt-get source, built once with emscripten and kept outside
# the clone ($GUNWAKE_WEB_CACHE, default ${XDG_CACHE_HOME:-~/.cache}/gunwake-web): a
# second build, or another clone, only builds the game.
#
# Usage: scripts/web.sh [release|debug]   (default release)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
kind=${1:-release}

bash scripts/setup.sh web

# emcc's JavaScript passes use Debian's node modules (acorn and friends).
export NODE_PATH=/usr/share/nodejs
cache=${GUNWAKE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gunwake-web}
emver=$(emcc -dumpversion)
# The system library cache is written on first use; a user who cannot write Debian's
# folder gets one of their own.
if [[ ! -w /usr/share/emscripten/cache ]]; then
  export EM_CACHE="$cache/em-cache-$emver"
fi
prefix="$cache/prefix-emcc-$emver"
mkdir -p "$cache/src" "$prefix"
log() { echo "web: $*" >&2; }

# Sources from Debian's own archive, through a private APT configuration so the
# machine's source list and package lists stay as they are.
fetch_sources() {
  local apt="$cache/apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial"
  local entry
  entry=$(grep -h -m1 -E '^URIs: .*debian/?$' /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk '{print $2}' || true)
  [[ -n "$entry" ]] || entry=$(awk '/^deb / && $3 !~ /security|updates/ {print $2; exit}' \
    /etc/apt/sources.list 2>/dev/null || true)
  [[ -n "$entry" ]] || { log "cannot find the machine's Debian archive in its APT sources"; exit 1; }
  echo "deb-src $entry bookworm main" >"$apt/sources.list"
  cat >"$apt/apt.conf" <<CONF
Dir::Etc::sourcelist "$apt/sources.list";
Dir::Etc::sourceparts "$apt/sources.list.d";
Dir::State::lists "$apt/lists";
CONF
  # As root, apt hands downloads to its _apt user, who cannot write into a private
  # folder under root's home; downloading as root itself is what apt falls back to anyway.
  [[ $(id -u) -eq 0 ]] && echo 'APT::Sandbox::User "root";' >>"$apt/apt.conf"
  log "fetching the SDL2 and Bullet sources from $entry (bookworm, main)"
  APT_CONFIG="$apt/apt.conf" apt-get update -qq
  (cd "$cache/src" && APT_CONFIG="$apt/apt.conf" apt-get source -qq libsdl2 bullet >/dev/null)
}

sdl_src() { find "$cache/src" -maxdepth 1 -type d -name 'libsdl2-2*' | sort | tail -1; }
bullet_src() { find "$cache/src" -maxdepth 1 -type d -name 'bullet-3*' | sort | tail -1; }
if [[ -z "$(sdl_src)" || -z "$(bullet_src)" ]]; then
  fetch_sources
fi

if [[ ! -f "$prefix/lib/libSDL2.a" ]]; then
  log "building SDL2 from $(basename "$(sdl_src)") (first time only: about 4 minutes to configure)"
  rm -rf "$cache/build-sdl2"
  emcmake cmake -S "$(sdl_src)" -B "$cache/build-sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$cache/sdl2.log" 2>&1 ||
    { tail -30 "$cache/sdl2.log"; exit 1; }
  cmake --build "$cache/build-sdl2" -j"$(nproc)" >>"$cache/sdl2.log" 2>&1 || { tail -30 "$cache/sdl2.log"; exit 1; }
  cmake --install "$cache/build-sdl2" >>"$cache/sdl2.log" 2>&1
fi

if [[ ! -f "$prefix/lib/libBulletDynamics.a" ]]; then
  log "building Bullet from $(basename "$(bullet_src)") (first time only)"
  rm -rf "$cache/build-bullet"
  emcmake cmake -S "$(bullet_src)" -B "$cache/build-bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET3=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_PYBULLET=OFF \
    -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF >"$cache/bullet.log" 2>&1 ||
    { tail -30 "$cache/bullet.log"; exit 1; }
  cmake --build "$cache/build-bullet" -j"$(nproc)" >>"$cache/bullet.log" 2>&1 || { tail -30 "$cache/bullet.log"; exit 1; }
  cmake --install "$cache/build-bullet" >>"$cache/bullet.log" 2>&1
fi

# Header-only libraries: Debian's headers and CMake package files work unchanged.
if [[ ! -f "$prefix/.headers-done" ]]; then
  log "copying the header-only libraries (GLM, nlohmann-json, CLI11, stb) into the prefix"
  mkdir -p "$prefix/include" "$prefix/lib/cmake" "$prefix/share"
  cp -r /usr/include/glm /usr/include/nlohmann /usr/include/CLI /usr/include/stb "$prefix/include/"
  for dir in /usr/lib/cmake/glm /usr/share/cmake/glm /usr/share/cmake/nlohmann_json \
    /usr/lib/cmake/nlohmann_json /usr/share/cmake/CLI11 /usr/lib/cmake/CLI11 \
    /usr/lib/x86_64-linux-gnu/cmake/CLI11 /usr/lib/x86_64-linux-gnu/cmake/nlohmann_json; do
    [[ -d "$dir" ]] && cp -r "$dir" "$prefix/lib/cmake/"
  done
  touch "$prefix/.headers-done"
fi

export GUNWAKE_WEB_PREFIX="$prefix"
preset=web
[[ "$kind" == debug ]] && preset=web-debug
log "configuring and building the $preset preset into build/$preset"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target gunwake
out="$root/build/$preset"
for f in gunwake.html gunwake.js gunwake.wasm gunwake.data; do
  [[ -f "$out/$f" ]] || { log "missing $out/$f"; exit 1; }
  printf 'web: %-14s %8d bytes, %8d gzipped\n' "$f" "$(stat -c %s "$out/$f")" "$(gzip -9c "$out/$f" | wc -c)" >&2
done
