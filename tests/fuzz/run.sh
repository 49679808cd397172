#!/usr/bin/env bash
# Builds the fuzz targets in their own build folder and runs them side by side for a while.
#
#   tests/fuzz/run.sh [-t SECONDS] [-k] [TARGET...]   run each TARGET (all by default)
#   tests/fuzz/run.sh -m [TARGET...]                   fold what the runs found into the corpora
#
# TARGET is a fuzz_*.cpp name without "fuzz_" (scene, template, assets, asset_kinds, graph,
# preferences, records, nrbf, media). -t: seconds per target (60). -k: keep going after a crash
# (libFuzzer's fork mode), so one run collects every crash it meets instead of stopping at the
# first.
#
# Each target works in BUILD/fuzz-runs/TARGET/: corpus/ (the committed corpus plus what earlier
# runs found), artifacts/ (crash-*, leak-*, timeout-* inputs), log. The committed corpora stay
# as they are until -m merges the work corpus back, minimised (-merge=1), offering only finds of
# at most MERGE_MAX_BYTES (2048).
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_FUZZ:-$root/build-fuzz}
seconds=60
keep_going=0
merge=0
while getopts "t:km" option; do
    case $option in
    t) seconds=$OPTARG ;;
    k) keep_going=1 ;;
    m) merge=1 ;;
    *) sed -n '4,7p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))

# The committed corpus of each target.
corpus_of() {
    case $1 in
    nrbf) echo "$root/tests/fixtures/nrbf/corpus" ;;
    media) echo "$root/tests/fixtures/media/corpus" ;;
    *) echo "$root/tests/fuzz/corpus/$1" ;;
    esac
}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in "$root"/tests/fuzz/fuzz_*.cpp; do
        name=$(basename "$source" .cpp)
        targets+=("${name#fuzz_}")
    done
fi

bash "$root/scripts/setup.sh"
missing=()
for package in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUEL_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${JOBS:-6}" --target "${targets[@]/#/fuzz_}"

if [ $merge -eq 1 ]; then
    for target in "${targets[@]}"; do
        committed=$(corpus_of "$target")
        work=$build/fuzz-runs/$target
        mkdir -p "$committed" "$work/corpus" "$work/artifacts"
        # Of the finds, only the small ones are offered, so the corpus stays small; the committed
        # inputs (the real files among them) are all offered again.
        finds=$(mktemp -d)
        merged=$(mktemp -d)
        find "$work/corpus" -maxdepth 1 -type f -size -$((${MERGE_MAX_BYTES:-2048} + 1))c \
            -exec cp {} "$finds"/ \;
        "$build/bin/fuzz_$target" -merge=1 -artifact_prefix="$work/artifacts/" \
            "$merged" "$committed" "$finds" >"$work/merge.log" 2>&1
        # Known failures (crash-*) stay as they are: the merge leaves out inputs that crash.
        find "$committed" -maxdepth 1 -type f ! -name 'crash-*' -delete
        cp "$merged"/* "$committed"/
        rm -rf "$finds" "$merged"
        echo "$target: $(ls "$committed" | wc -l) inputs, $(cat "$committed"/* | wc -c) bytes"
    done
    exit 0
fi

# The targets' temporary folders go to memory when the machine has it: they rewrite a file for
# every input.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

pids=()
for target in "${targets[@]}"; do
    work=$build/fuzz-runs/$target
    mkdir -p "$work/corpus" "$work/artifacts"
    cp -n "$(corpus_of "$target")"/* "$work/corpus/" 2>/dev/null || true
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$work/artifacts/")
    [ "$target" = nrbf ] && options+=(-max_len=8192)
    [ $keep_going -eq 1 ] && options+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
    "$build/bin/fuzz_$target" "${options[@]}" "$work/corpus" >"$work/log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    work=$build/fuzz-runs/$target
    if wait "${pids[$i]}"; then result=ok; else result=FAILED; status=1; fi
    # The last progress line: "#RUNS ... exec/s: RATE" (fork mode: "#RUNS: ... exec/s RATE").
    last=$(grep -E '^#[0-9]+' "$work/log" | tail -1 || true)
    runs=$(sed -E 's/^#([0-9]+).*/\1/' <<<"$last")
    rate=$(grep -oE 'exec/s:? [0-9]+' <<<"$last" | grep -oE '[0-9]+$' || true)
    found=$(find "$work/artifacts" -type f | wc -l)
    echo "$target: $result, ${runs:-?} runs, ${rate:-?} exec/s, $found artifacts ($work)"
done
exit $status
