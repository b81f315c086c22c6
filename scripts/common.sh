# What ./play, ./check and the scripts share. Sourced from the repository's root.

step() { printf '\033[1m==> %s\033[0m\n' "$*"; }

# install_missing PACKAGE...: installs those that the machine lacks.
install_missing() {
  local package missing=() as_root=()
  for package; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -gt 0 ] || return 0

  step "Installing ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
      echo "Installing needs root and sudo is missing. As root, run: apt-get install ${missing[*]}" >&2
      return 1
    }
    as_root=(sudo)
  fi
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# install_packages play|check: installs whatever packages.txt names for that command.
install_packages() {
  local package wanted=()
  while read -r package; do
    case "$package" in
      '' | '#'*) ;;
      '[check]') [ "$1" = check ] || break ;;
      *) wanted+=("$package") ;;
    esac
  done <packages.txt
  install_missing "${wanted[@]}"
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  step "Building ($preset)"
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING
  cmake --build --preset "$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" ${1:+--target "$@"}
}
