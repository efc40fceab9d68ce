#!/usr/bin/env bash
# Document counting benchmark: a generated corpus (plain text, a Word document and an RTF file of the same
# 600,000 words) counted by penmark-wc, and in the same run by GNU wc -w (plain text), unrtf (RTF) and
# pandoc (Word and RTF) for comparison.
#
# Usage: bench/DocumentCounting/run.sh [BUILD_DIR] [WORDS]
#   BUILD_DIR  the build folder holding Ledgerline/Tools/penmark-wc (default: build/default)
#   WORDS      words in the corpus (default 600000)
# unrtf and pandoc are installed with apt-get when missing and the script runs as root; otherwise their
# rows are skipped. Not run by CI: it takes about a minute, most of it pandoc's.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build/default}
words=${2:-600000}
wc_tool="$build/Ledgerline/Tools/penmark-wc"
if [ ! -x "$wc_tool" ]; then
  echo "penmark-wc not found in $build (build the target penmark-wc first)" >&2
  exit 1
fi

missing=()
for tool in unrtf pandoc; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing ${missing[*]} for the comparison..."
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
      echo "Could not install ${missing[*]}; their rows are skipped." >&2
  else
    echo "Skipping ${missing[*]} (not installed, and not root to install them)." >&2
  fi
fi

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
python3 "$here/make_corpus.py" "$corpus" "$words"

# Median wall time in milliseconds of a command run N times.
median_ms() {
  local runs=$1
  shift
  local times=()
  for ((i = 0; i < runs; i++)); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=($(((end - start) / 1000000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

# Median of penmark-wc's own timing of the count (no process start-up).
penmark_ms() {
  local file=$1
  for ((i = 0; i < 7; i++)); do
    "$wc_tool" --time "$file" | cut -f2 | cut -d' ' -f1
  done | sort -n | sed -n 4p
}

mib() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1048576 }'; }

echo
echo "corpus: $words words; plain text $(mib "$corpus/corpus.txt") MiB (large.txt $(mib "$corpus/large.txt") MiB)," \
  "Word $(mib "$corpus/corpus.docx") MiB zipped, RTF $(mib "$corpus/corpus.rtf") MiB"
echo "counts: penmark-wc $("$wc_tool" "$corpus/corpus.txt" "$corpus/corpus.docx" "$corpus/corpus.rtf" | cut -f1 | tr '\n' ' ')," \
  "wc -w $(wc -w <"$corpus/corpus.txt")"
echo
printf '%-34s %10s %14s\n' "what" "median ms" "MiB/s"
row() {
  local what=$1 ms=$2 file=$3
  awk -v w="$what" -v ms="$ms" -v b="$(stat -c %s "$file")" \
    'BEGIN { printf "%-34s %10.1f %14.1f\n", w, ms, (ms > 0 ? b / 1048576 / (ms / 1000) : 0) }'
}
row "penmark-wc plain text (large.txt)" "$(penmark_ms "$corpus/large.txt")" "$corpus/large.txt"
row "wc -w plain text (large.txt)" "$(median_ms 7 wc -w "$corpus/large.txt")" "$corpus/large.txt"
row "penmark-wc Word document" "$(penmark_ms "$corpus/corpus.docx")" "$corpus/corpus.docx"
row "penmark-wc RTF" "$(penmark_ms "$corpus/corpus.rtf")" "$corpus/corpus.rtf"
if command -v unrtf >/dev/null; then
  row "unrtf --text RTF" "$(median_ms 3 unrtf --text "$corpus/corpus.rtf")" "$corpus/corpus.rtf"
fi
if command -v pandoc >/dev/null; then
  row "pandoc -t plain Word document" "$(median_ms 1 pandoc -f docx -t plain "$corpus/corpus.docx")" "$corpus/corpus.docx"
  row "pandoc -t plain RTF" "$(median_ms 1 pandoc -f rtf -t plain "$corpus/corpus.rtf")" "$corpus/corpus.rtf"
fi
