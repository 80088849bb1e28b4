# Shared by ./play and ./test: makes sure the Debian packages are there, then configures and
# builds incrementally. Sourced, not run.

# mold links the test binaries several times faster than the default linker.
STICKER_PACKAGES="cmake ninja-build g++ mold pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsdl2-image-dev libfontconfig-dev fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev libssl-dev
  librsvg2-dev libcairo2-dev libsqlite3-dev libcurl4-openssl-dev libcpp-httplib-dev"

sticker_ensure_packages() {
  local missing=()
  local p
  for p in $STICKER_PACKAGES; do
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

# sticker_build DIR TYPE [extra cmake args...]
sticker_build() {
  local dir="$1" type="$2"
  shift 2
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$STICKER_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  fi
  cmake --build "$dir" -- -j"${STICKER_JOBS:-$(nproc)}"
}
