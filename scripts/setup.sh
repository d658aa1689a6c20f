#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures and builds.
# Sourced by scripts/play and scripts/test; BUILD_DIR, BUILD_TYPE, JOBS and EXTRA_PACKAGES (more
# Debian packages to have) may be set by the caller.
#   SETUP_FOR=game: only what the game needs, and only the game is built (scripts/play);
#   anything else (the default): the test tools too, and everything is built.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
SETUP_FOR="${SETUP_FOR:-all}"

# What building and running the game takes.
GAME_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libcairo2-dev librsvg2-dev
               libfreetype-dev fonts-sil-andika librapidxml-dev lame zopfli pngquant libgles-dev libegl-mesa0 libgl1-mesa-dri)
# What the tests, benchmarks, sanitizers and fuzzers take besides (appstreamcli checks the
# AppStream file of the install; stb is the browser's picture codec, built and tested here too;
# lintian, desktop-file-validate and python3-debian check the Debian package).
TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang libclang-rt-dev appstream libstb-dev lintian desktop-file-utils python3-debian)

# The browser build and its tests in headless Chromium, in Firefox ESR under Xvfb, and in WebKitGTK
# (scripts/web installs its own when run alone).
WEB_PACKAGES=(emscripten libstb-dev python3 chromium firefox-esr xvfb xauth gir1.2-webkit2-4.1 python3-gi)

PACKAGES=("${GAME_PACKAGES[@]}")
if [ "$SETUP_FOR" != game ]; then
  PACKAGES+=("${TEST_PACKAGES[@]}" "${WEB_PACKAGES[@]}")
fi
# A caller's own needs besides (scripts/window-shots: a virtual X screen and its tools).
read -r -a extra <<<"${EXTRA_PACKAGES:-}"
PACKAGES+=("${extra[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# npm may come with another Node.js than Debian's: only its command counts.
if [ "$SETUP_FOR" != game ] && ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  # Only say "installing" when it can be done: as root, or with sudo that needs no password.
  if [ "$(id -u)" -eq 0 ]; then
    as_root=()
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root=(sudo)
  else
    echo "pomelune: these Debian packages are missing: ${missing[*]}" >&2
    echo "pomelune: install them, then run this again:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
  echo "pomelune: installing the missing Debian packages: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
# SETUP_BUILD=no: only the packages (scripts/test builds its stages itself).
if [ "${SETUP_BUILD:-yes}" = no ]; then
  :
elif [ "$SETUP_FOR" = game ]; then
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DPOMELUNE_TESTS=OFF ${CMAKE_EXTRA_ARGS:-} >/dev/null
  cmake --build "$BUILD_DIR" -j "$JOBS" --target pomelune
else
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="$BUILD_TYPE" -DPOMELUNE_TESTS=ON ${CMAKE_EXTRA_ARGS:-} >/dev/null
  cmake --build "$BUILD_DIR" -j "$JOBS"
fi
