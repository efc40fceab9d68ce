#!/usr/bin/env bash
# Document counting benchmark: a generated corpus (plain text, a Word document and an RTF file of the same
# 600,000 words, a Word document of 9.6 million nested elements, plain texts of about 48 MiB: ASCII-only,
# mixed-language, mixed-language with a tenth of the words in dictionary scripts, and unbroken runs of
# letters and ideographs) counted by penmark-wc, and in the same run on the same files by GNU wc -w and
# ICU's word break iterator alone (plain text), docx2txt and pandoc (Word), unrtf and pandoc (RTF), with
# the ratios of the throughputs.
#
# Usage: bench/DocumentCounting/run.sh [BUILD_DIR] [WORDS]
#   BUILD_DIR  the build folder holding Ledgerline/Tools/penmark-wc (default: build/default)
#   WORDS      words in the corpus (default 600000)
# unrtf, docx2txt and pandoc are installed with apt-get when missing and the script runs as root;
# otherwise their rows are skipped. The ICU reference (icu_count.cpp) is compiled with c++ and pkg-config.
# Not run by CI: it takes a few minutes. Run it on a quiet machine; the load average is printed.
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
for tool in unrtf docx2txt pandoc; do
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
icu_tool="$corpus/icu_count"
c++ -O2 -std=c++20 "$here/icu_count.cpp" -o "$icu_tool" $(pkg-config --cflags --libs icu-uc)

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

# Median of a tool's own timing of the count (no process start-up), over N runs (default 7). The tool
# prints "COUNT<TAB>MS ms...".
self_timed_ms() {
  local runs=$1
  shift
  for ((i = 0; i < runs; i++)); do
    "$@" | cut -f2 | cut -d' ' -f1
  done | sort -n | sed -n "$(((runs + 1) / 2))p"
}
penmark_ms() { self_timed_ms "${2:-7}" "$wc_tool" --time "$1"; }

mib() { awk -v b="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", b / 1048576 }'; }

echo
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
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
docx_ms=$(penmark_ms "$corpus/corpus.docx")
row "penmark-wc Word document" "$docx_ms" "$corpus/corpus.docx"
if command -v docx2txt >/dev/null; then
  docx2txt_ms=$(median_ms 3 docx2txt "$corpus/corpus.docx" -)
  row "docx2txt Word document" "$docx2txt_ms" "$corpus/corpus.docx"
  awk -v o="$docx_ms" -v t="$docx2txt_ms" 'BEGIN { printf "%-34s %10.2fx\n", "  penmark-wc / docx2txt", (o > 0 ? t / o : 0) }'
fi
# 9.6 million nested elements (46 MiB of markup, within the entry limit): refused at the depth limit.
# The time includes the tool's start; the figure to watch is that it stays near the start-up time.
row "penmark-wc nested Word (refused)" "$(median_ms 3 "$wc_tool" "$corpus/nested.docx")" "$corpus/nested.docx"
if [ -x /usr/bin/time ]; then
  echo "  peak memory of that refusal: $(/usr/bin/time -f %M "$wc_tool" "$corpus/nested.docx" 2>&1 >/dev/null | tail -1) KiB"
fi
row "penmark-wc RTF" "$(penmark_ms "$corpus/corpus.rtf")" "$corpus/corpus.rtf"
if command -v unrtf >/dev/null; then
  row "unrtf --text RTF" "$(median_ms 3 unrtf --text "$corpus/corpus.rtf")" "$corpus/corpus.rtf"
fi
if command -v pandoc >/dev/null; then
  row "pandoc -t plain Word document" "$(median_ms 1 pandoc -f docx -t plain "$corpus/corpus.docx")" "$corpus/corpus.docx"
  row "pandoc -t plain RTF" "$(median_ms 1 pandoc -f rtf -t plain "$corpus/corpus.rtf")" "$corpus/corpus.rtf"
fi

# Plain texts, in one run on the same files: penmark-wc, wc -w (this locale: ${LC_ALL:-${LANG:-C}}) and ICU's
# iterator alone; the last columns are penmark-wc's throughput over theirs.
echo
printf '%-26s %6s %10s %10s %10s %9s %9s %9s\n' "plain text" "MiB" "penmark" "wc -w" "ICU" "/ wc -w" "/ ICU" "counts"
text_row() {
  local what=$1 file=$2 runs=$3
  local ours theirs icu ours_count icu_count
  ours=$(penmark_ms "$file" "$runs")
  theirs=$(median_ms "$runs" wc -w "$file")
  icu=$(self_timed_ms "$runs" "$icu_tool" "$file")
  ours_count=$("$wc_tool" "$file" | cut -f1)
  icu_count=$("$icu_tool" "$file" | cut -f1)
  awk -v w="$what" -v b="$(stat -c %s "$file")" -v o="$ours" -v t="$theirs" -v i="$icu" \
    -v same="$([ "$ours_count" = "$icu_count" ] && echo "same" || echo "$ours_count/$icu_count")" \
    'BEGIN { printf "%-26s %6.1f %8.1fms %8.1fms %8.1fms %8.2fx %8.2fx %9s\n", w, b / 1048576, o, t, i,
             (o > 0 ? t / o : 0), (o > 0 ? i / o : 0), same }'
}
text_row "ASCII (large.txt)" "$corpus/large.txt" 7
text_row "mixed-language" "$corpus/mixed.txt" 7
text_row "10% dictionary scripts" "$corpus/dictionary.txt" 5
text_row "unbroken letters" "$corpus/unbroken.txt" 3
text_row "unbroken ideographs" "$corpus/unbroken-ideographs.txt" 1
echo
row "penmark-wc unbroken Word run (40 MiB)" "$(penmark_ms "$corpus/unbroken.docx" 3)" "$corpus/unbroken.docx"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
