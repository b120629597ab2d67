#!/usr/bin/env bash
# Builds Lorvex and runs every test: a normal build, then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh @build @bench @vocab
scripts/install-corpus.sh build/roundtrip-corpus

jobs=$(nproc)

echo "== build and test"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLORVEX_BENCHMARKS=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
scripts/check-install.sh build

# The README's run command, in a fresh build directory, up to the editor's
# main window on a virtual display.
echo "== the run command"
scripts/check-run.sh

# The sanitizer build leaves out the Qt editor: Qt's own allocations read as
# leaks there.
echo "== build and test with sanitizers"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLORVEX_SANITIZE=ON -DLORVEX_BENCHMARKS=OFF \
  -DLORVEX_GUI=OFF
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

# The background engine's threads under ThreadSanitizer. Only its tests:
# the rest of the core runs on one thread. setarch -R keeps the address space
# in the layout the sanitizer expects on kernels with wide randomisation.
echo "== engine tests with ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLORVEX_THREAD_SANITIZE=ON \
  -DLORVEX_BENCHMARKS=OFF -DLORVEX_GUI=OFF
cmake --build build-tsan -j "$jobs" --target lorvex_engine_tests
TSAN_OPTIONS=halt_on_error=1 setarch "$(uname -m)" -R build-tsan/bin/lorvex_engine_tests

# Short fuzz runs of the translators: libFuzzer needs clang and its runtime.
echo "== fuzz the translators"
scripts/install-deps.sh @fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DLORVEX_FUZZ=ON -DLORVEX_GUI=OFF -DLORVEX_BENCHMARKS=OFF
cmake --build build-fuzz -j "$jobs" --target fuzz_to_chinese fuzz_to_english fuzz_document fuzz_differential fuzz_markers \
  fuzz_tree_file
for target in to_chinese to_english document differential markers tree_file; do
  mkdir -p "build-fuzz/corpus-$target"
  build-fuzz/bin/fuzz_$target -max_total_time="${LORVEX_FUZZ_SECONDS:-20}" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/" "build-fuzz/corpus-$target" "fuzz/corpus/$target"
done
