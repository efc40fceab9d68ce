#!/usr/bin/env bash
# Installs the Debian packages Penmark needs to build, run and test, on Debian 12 and later releases.
# Idempotent: asks apt only for what is missing. Where a package's name differs between releases, the
# list gives the names as alternatives ("a | b"), and the first one the release has is taken.
set -euo pipefail

# What the package builds with and depends on is listed once, in debian/control (Build-Depends, and the
# Depends of the package): a development machine gets exactly those, so a build dependency missing there
# fails here too. The version constraints and ${...} substitutions are left to dpkg.
control_packages() {
  awk '/^[A-Za-z-]+:/{on=0} /^(Build-Depends|Depends):/{on=1; sub(/^[A-Za-z-]+:/,"")} on{print}' \
      "$(dirname "$0")/../debian/control" |
    tr ',' '\n' |
    sed -e 's/([^)]*)//g' -e 's/\[[^]]*\]//g' -e 's/[[:space:]]*|[[:space:]]*/|/g' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//' |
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
  xvfb xauth openbox xdotool xterm x11-utils dbus weston imagemagick hicolor-icon-theme
  # the XEmbed tray of the end-to-end tests, which skip where it is missing: Debian's testing release
  # dropped it (an empty alternative: taken only where the release has it)
  "trayer|"
  # tests: a dark palette supplied by a desktop platform theme
  qt6ct
  # tests: screen readers' view of the windows over the accessibility bus
  at-spi2-core
  python3 tzdata python3-dbusmock
  # The KWin script and the GNOME Shell extension are run under node by their tests.
  nodejs
  # tests: sway with a virtual keyboard (wtype) for keys typed into its windows
  sway foot grim wtype
  clang clang-format clang-tidy
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
# Another apt or dpkg may hold the lock (an update in the background, a second developer's install): wait
# for it rather than fail.
apt_get=("${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive

# A package counts as there once it is unpacked and configured: "triggers-pending" and "triggers-awaited"
# only wait for another package's trigger to run.
# A name some releases give only as a virtual package (Debian 13's qt6-base-dev provides
# libqt6opengl6-dev) counts as there when an installed package provides it.
provided=$(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
  sed -n 's/^i[itW] *|//p' | tr ',' '\n' | sed -e 's/([^)]*)//g' -e 's/^[[:space:]]*//' -e 's/[[:space:]]*$//')
installed() {
  dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -Eq '^install ok (installed|triggers-pending|triggers-awaited)$' ||
    grep -qxF "$1" <<<"$provided"
}
# The first of "a|b|c" that is installed, else the first this release offers, else the first; with an
# empty alternative ("a|"), nothing when the release offers none.
updated=false
choose() {
  local name names
  IFS='|' read -r -a names <<<"$1"
  for name in "${names[@]}"; do
    installed "$name" && { echo "$name"; return; }
  done
  if ! $updated; then
    "${apt_get[@]}" update -qq >&2
    updated=true
  fi
  for name in "${names[@]}"; do
    if apt-cache policy "$name" 2>/dev/null | grep -q 'Candidate: [^(]'; then
      echo "$name"
      return
    fi
  done
  if [[ "$1" == *"|" ]]; then
    echo "install-deps.sh: this release has none of ${1%|}: left out" >&2
    return
  fi
  echo "${names[0]}"
}

missing=()
for p in "${packages[@]}"; do
  if [[ "$p" == *"|"* ]]; then
    p=$(choose "$p")
  fi
  if [ -n "$p" ] && ! installed "$p"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
if ! $updated; then
  "${apt_get[@]}" update -qq
fi
"${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
