#!/usr/bin/env bash
# Installs the Debian 12 packages Penmark needs to build, run and test.
# Idempotent: asks apt only for what is missing.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6charts6 qt6-qpa-plugins qt6-wayland
  libqt6opengl6-dev libgl-dev libvulkan-dev
  libsqlite3-dev sqlite3
  libminizip-dev zlib1g-dev
  libicu-dev libexpat1-dev
  libspdlog-dev libfmt-dev
  libevdev-dev libudev-dev
  libwayland-dev libwayland-bin
  libx11-dev libx11-xcb-dev libxi-dev libxcb1-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev
  # translations (lupdate, lrelease) and the icon sizes drawn from the SVG
  qt6-tools-dev qt6-l10n-tools librsvg2-bin
  # run: e-mail drafts and opening folders, SVG icons
  xdg-utils libqt6svg6
  # checks of what is installed: menu entry, metainfo, manual pages
  desktop-file-utils appstream groff-base
  # the Debian package (scripts/package)
  debhelper fakeroot lintian
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth openbox xdotool xterm x11-utils dbus weston trayer imagemagick hicolor-icon-theme
  # tests: a dark palette supplied by a desktop platform theme
  qt6ct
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
