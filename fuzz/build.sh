#!/usr/bin/env bash
# Builds the libFuzzer targets of the document and property-list readers with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a while.
#
# Usage: fuzz/build.sh [SECONDS_PER_TARGET]   (default 60; 0 builds only)
# Output in build/fuzz/: the fuzzers, their corpora (corpus-<target>/) and any crash files.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/fuzz
seconds=${1:-60}
mkdir -p "$out"

flags=(-std=c++20 -O1 -g -fPIC -I"$root" $(pkg-config --cflags Qt6Core icu-uc expat minizip zlib))
libs=($(pkg-config --libs Qt6Core icu-uc expat minizip zlib) -lspdlog -lfmt)
sources=(
  "$root"/Ledgerline/FileFormats/{CaptureDocxTextContents,CompoundFile,DocxFile,FileInZipFile,PlainTextFile}.cpp
  "$root"/Ledgerline/FileFormats/{RegularFile,RichTextFile,RtfTextExtractor,Utf8,WordBinaryDocument,ZipFile}.cpp
  "$root"/Ledgerline/Util/{ApplicationError,ReportError,ErrorHandler}.cpp
  "$root"/Shared/WordCount/{WordCount,WordBreakCounter,WordCounter,WordCountStream}.cpp
  "$root"/Platform/PropertyList/PropertyListReader.cpp
)
sanitizers=-fsanitize=address,undefined
# The readers, compiled once with coverage instrumentation.
objects=()
for source in "${sources[@]}"; do
  object="$out/$(basename "${source%.cpp}").o"
  clang++ "${flags[@]}" $sanitizers -fsanitize=fuzzer-no-link -c "$source" -o "$object"
  objects+=("$object")
done
for target in rtf docx doc wordcount plist; do
  clang++ "${flags[@]}" $sanitizers -fsanitize=fuzzer "$root/fuzz/${target}_fuzzer.cpp" "${objects[@]}" "${libs[@]}" \
    -o "$out/${target}_fuzzer"
done
clang++ "${flags[@]}" "$root/fuzz/make_seeds.cpp" "$root/tests/Ledgerline/FileFormats/DocumentFixtures.cpp" \
  "$root/Ledgerline/Util/ErrorHandlerSource.cpp" "$root/Ledgerline/Util/ErrorHandler.cpp" \
  "$root/Ledgerline/Util/ReportError.cpp" "${libs[@]}" -o "$out/make_seeds"
"$out/make_seeds" "$out/seeds"

if [ "$seconds" -gt 0 ]; then
  for target in rtf docx doc wordcount plist; do
    mkdir -p "$out/corpus-$target"
    echo "== $target: $seconds s"
    (cd "$out" && ASAN_OPTIONS=detect_leaks=1 "./${target}_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 \
      -timeout=5 -max_len=65536 -print_final_stats=1 "corpus-$target" "seeds/$target" 2>&1 | tail -n 15)
  done
fi
