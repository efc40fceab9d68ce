#!/usr/bin/env bash
# scripts-test.sh SOURCE: the developer scripts run with stand-ins for dpkg-query, apt-get, apt-cache,
# clang-format and run-clang-tidy that record what they were asked.
set -euo pipefail
source=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
check() { # check NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "PASS $name"; else echo "FAIL $name"; failed=1; fi
}

# install-deps.sh: stand-ins for the package tools. Every package is in the state $STANDIN_STATUS but
# those named in $work/missing; $work/offered names what the release offers; apt-get records its calls.
bin="$work/bin"
mkdir -p "$bin"
cat >"$bin/dpkg-query" <<'STANDIN'
#!/bin/sh
# What the installed packages provide: "ii |a (= 1), b" lines from $STANDINS/provides.
case "$*" in *Provides*) cat "$STANDINS/provides"; exit 0 ;; esac
name=$(eval echo "\${$#}")
grep -qx "$name" "$STANDINS/missing" && exit 1
printf '%s\n' "$STANDIN_STATUS"
STANDIN
cat >"$bin/apt-get" <<'STANDIN'
#!/bin/sh
echo "apt-get $*" >>"$STANDINS/apt-get.log"
STANDIN
cat >"$bin/apt-cache" <<'STANDIN'
#!/bin/sh
if grep -qx "$2" "$STANDINS/offered"; then echo "  Candidate: 1.0"; else echo "  Candidate: (none)"; fi
STANDIN
chmod +x "$bin"/*
export STANDINS=$work
deps() { # runs install-deps.sh as root does (no sudo), every package in the state $1 but the missing ones
  : >"$work/apt-get.log"
  PATH="$bin:$PATH" STANDIN_STATUS=$1 bash "$source/scripts/install-deps.sh" >"$work/deps.out" 2>&1
}
if [ "$(id -u)" = 0 ]; then
  : >"$work/missing"
  : >"$work/offered"
  : >"$work/provides"
  deps "install ok triggers-pending"
  check "a package waiting for a trigger is installed: apt is not asked" test ! -s "$work/apt-get.log"
  echo xdotool >"$work/missing"
  deps "install ok installed"
  check "a missing package is installed, waiting for apt's lock" \
    grep -q -- "-o DPkg::Lock::Timeout=[0-9]* install .*xdotool" "$work/apt-get.log"
  check "only the missing package is asked for" bash -c '! grep -q " cmake" "$0"' "$work/apt-get.log"
  # A package some releases lack (trayer): asked for where the release offers it, else left out.
  echo trayer >"$work/missing"
  echo trayer >"$work/offered"
  deps "install ok installed"
  check "a package the release offers is installed" grep -q "install .*trayer" "$work/apt-get.log"
  : >"$work/offered"
  deps "install ok installed"
  check "a package the release lacks is left out" bash -c '! grep -q "install" "$0"' "$work/apt-get.log"
  # A build dependency that this release has only as a virtual package, provided by one installed.
  echo libqt6opengl6-dev >"$work/missing"
  printf 'ii |libqt6opengl6-dev (= 6.8.2), libqt6opengl6 (= 6.8.2)\nrc |libqt6gui6-dev\n' >"$work/provides"
  deps "install ok installed"
  check "a virtual package an installed one provides is there: apt is not asked" test ! -s "$work/apt-get.log"
  printf 'rc |libqt6opengl6-dev (= 6.8.2)\n' >"$work/provides"
  deps "install ok installed"
  check "one a removed package provided is missing" grep -q "install .*libqt6opengl6-dev" "$work/apt-get.log"
  : >"$work/provides"
else
  echo "SKIP install-deps.sh: its stand-ins need root (no sudo)"
fi

# check-style: a fresh clone of a tree whose main line has one commit more than the clone's branch point
# lints only what the clone changed; without a main line it lints the whole tree once, then keeps the
# commit it found clean and lints only what changed since.
# clang-format answers as version $STANDIN_FORMAT_VERSION and finds the files wrong when $STANDIN_FORMAT_FAILS.
cat >"$bin/clang-format" <<'STANDIN'
#!/bin/sh
[ "$1" = --version ] && { echo "Debian clang-format version ${STANDIN_FORMAT_VERSION:-14}.0.6"; exit 0; }
echo "$@" >>"$STANDINS/format.log"
[ -z "${STANDIN_FORMAT_FAILS:-}" ]
STANDIN
cat >"$bin/run-clang-tidy" <<'STANDIN'
#!/bin/sh
echo "$@" >>"$STANDINS/tidy.log"
STANDIN
chmod +x "$bin"/*
repo="$work/repo"
git init -q -b main "$repo"
mkdir -p "$repo/scripts" "$repo/build/default"
cp "$source/scripts/check-style" "$repo/scripts/"
for f in a b c; do printf 'int %s() { return 0; }\n' "$f" >"$repo/$f.cpp"; done
printf '[{"file": "%s/a.cpp"}, {"file": "%s/b.cpp"}, {"file": "%s/c.cpp"}]\n' "$repo" "$repo" "$repo" \
  >"$repo/build/default/compile_commands.json"
printf '/build/\n' >"$repo/.gitignore"
git -C "$repo" add -A && git -C "$repo" -c user.name=t -c user.email=t@t commit -qm one
clone="$work/clone"
git clone -q "$repo" "$clone"
mkdir -p "$clone/build/default"
sed "s|$repo|$clone|g" "$repo/build/default/compile_commands.json" >"$clone/build/default/compile_commands.json"
tidy() { : >"$work/tidy.log" >"$work/format.log"; (cd "$1" && PATH="$bin:$PATH" CLANG_FORMAT=clang-format scripts/check-style >"$work/style.out" 2>&1); }
tidy "$clone"
check "a fresh clone lints no file it did not change" grep -q "checking 0 files" "$work/style.out"
check "clang-format 14 checks every file" grep -q -- "--dry-run --Werror a.cpp b.cpp c.cpp" "$work/format.log"
STANDIN_FORMAT_VERSION=19 STANDIN_FORMAT_FAILS=1 tidy "$clone" && status=0 || status=$?
check "another clang-format's layout fails nothing and is said not checked" \
  bash -c '[ "$0" = 0 ] && [ ! -s "$1" ] && grep -q "not checked.*version 19" "$2"' "$status" "$work/format.log" "$work/style.out"
STANDIN_FORMAT_FAILS=1 tidy "$clone" && status=0 || status=$?
check "clang-format 14 finding a file wrong fails the gate" [ "$status" != 0 ]
printf 'int b() { return 1; }\n' >"$clone/b.cpp"
tidy "$clone"
check "a clone lints the file it changed, and only that one" \
  bash -c 'grep -q "checking 1 files" "$0" && grep -q "b\\\\.cpp" "$1" && ! grep -q "a\\\\.cpp" "$1"' \
  "$work/style.out" "$work/tidy.log"
git -C "$clone" -c user.name=t -c user.email=t@t commit -qam two
tidy "$clone"
check "a committed change is still checked against what landed" grep -q "checking 1 files" "$work/style.out"
git -C "$repo" checkout -q -b other && git -C "$repo" branch -q -D main
tidy "$repo"
check "without a main line the first run lints the whole tree" grep -q "the whole tree" "$work/style.out"
tidy "$repo"
check "then it lints only what changed since the tree was clean" grep -q "checking 0 files" "$work/style.out"

exit "$failed"
