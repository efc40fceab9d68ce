#!/bin/sh
# Every text a user reads goes through tr() or QCoreApplication::translate() where lupdate finds it: a
# local function of another name, or one named tr outside a class, hides the texts it is given from the
# translators. Runs lupdate over the sources as the penmark_lupdate target does (without -pluralonly),
# then checks that texts known to be shown are in the result and that no source defines a free tr().
#   lupdate-finds-texts.sh LUPDATE SOURCE_DIR
set -eu
lupdate=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

folders="Analytics ErrorReporter Ledgerline Monitoring Penmark Platform Shared Watchpanel"
local_tr=$(cd "$source" && grep -rnE '^\s*(static\s+)?(inline\s+)?QString\s+tr\s*\(' \
  --include='*.cpp' --include='*.h' $folders || true)
if [ -n "$local_tr" ]; then
  echo "a local function named tr hides its texts from lupdate:" >&2
  echo "$local_tr" >&2
  exit 1
fi

(cd "$source" && "$lupdate" -silent -locations none -extensions cpp,h -I "$source" $folders \
  -ts "$work/all.ts") >/dev/null
for text in \
  "The keyboard helper penmark-inputd is not running" \
  "The keyboard helper closed the connection" \
  "Counts are not being saved" \
  "Today&apos;s Digest"; do
  if ! grep -qF "$text" "$work/all.ts"; then
    echo "lupdate does not find the text: $text" >&2
    exit 1
  fi
done
echo "lupdate finds every checked text; no local tr()"
