# Shared by ./play and ./test: makes sure the Debian packages are there, then configures and
# builds incrementally. Sourced, not run.

# What the game and its content need. mold links the test binaries several times faster
# than the default linker; libdeflate and libpng decode textures; libxml2 reads the book
# drawings; FluidSynth, its soundfont and oggenc make the music and sounds.
STICKER_PACKAGES="cmake ninja-build g++ mold pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsdl2-image-dev libpng-dev libdeflate-dev libfontconfig-dev fonts-dejavu-core libssl-dev
  librsvg2-dev libcairo2-dev libxml2-dev zlib1g-dev libcurl4-openssl-dev fluidsynth timgm6mb-soundfont vorbis-tools"
# What only ./test needs: the tests and the benchmarks (one of which compares our save with SQLite).
STICKER_TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libcpp-httplib-dev"

# sticker_ensure_packages [more packages...]: the game's packages and those given.
sticker_ensure_packages() {
  local missing=()
  local p
  for p in $STICKER_PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# sticker_configure DIR TYPE [-DNAME=VALUE...]: configures DIR when it has no build yet, and
# again when an option given differs from DIR's cache (./test turning the tests on in a folder
# that ./play configured without them).
sticker_configure() {
  local dir="$1" type="$2"
  shift 2
  local fresh=0 option name value
  if [ ! -f "$dir/build.ninja" ]; then
    fresh=1
  else
    for option in "$@"; do
      name="${option#-D}"
      value="${name#*=}"
      name="${name%%=*}"
      grep -qx "$name:[A-Z]*=$value" "$dir/CMakeCache.txt" || fresh=1
    done
  fi
  if [ $fresh = 1 ]; then
    cmake -S "$STICKER_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  fi
}

# sticker_build DIR [TARGET...]: builds DIR incrementally, every target when none is named.
sticker_build() {
  local dir="$1"
  shift
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$dir" "${targets[@]}" -- -j"${STICKER_JOBS:-$(nproc)}"
}
