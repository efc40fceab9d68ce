#!/usr/bin/env bash
# Installs the Debian 12 packages Penmark needs to build, run and test.
# Idempotent: asks apt only for what is missing.
set -euo pipefail

# What the package builds with and depends on is listed once, in debian/control (Build-Depends, and the
# Depends of the package): a development machine gets exactly those, so a build dependency missing there
# fails here too. The version constraints and ${...} substitutions are left to dpkg.
control_packages() {
  awk '/^[A-Za-z-]+:/{on=0} /^(Build-Depends|Depends):/{on=1; sub(/^[A-Za-z-]+:/,"")} on{print}' \
      "$(dirname "$0")/../debian/control" |
    tr ',' '\n' |
    sed -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/|.*//' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' |
    grep -v -e '^$' -e '^\${' |
    sed 's/^debhelper-compat$/debhelper/'
}
mapfile -t packages < <(control_packages)
if ((${#packages[@]} < 10)); then
  echo "install-deps.sh: no build dependencies read from debian/control" >&2
  exit 1
fi

# Beyond the package's own: building by hand, developing, checking and testing.
packages+=(
  build-essential git
  libqt6charts6 qt6-wayland sqlite3
  # run: e-mail drafts and opening folders (the package recommends it)
  xdg-utils
  # checks of what is installed: menu entry, metainfo, manual pages
  desktop-file-utils appstream groff-base
  # the Debian package (scripts/package) and its clean build (scripts/package-clean-build)
  fakeroot lintian debootstrap
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth openbox xdotool xterm x11-utils dbus weston trayer imagemagick hicolor-icon-theme
  # tests: a dark palette supplied by a desktop platform theme
  qt6ct
  # tests: screen readers' view of the windows over the accessibility bus
  at-spi2-core
  python3 tzdata python3-dbusmock
  # The KWin script and the GNOME Shell extension are run under node by their tests.
  nodejs
  sway foot grim
  clang clang-format clang-tidy
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
