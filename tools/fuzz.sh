#!/usr/bin/env bash
# Runs one libFuzzer target for a number of seconds: tools/fuzz.sh TARGET SECONDS
#   TARGET: scene, template, level, prefs, translation, animation, runner, sharecode, leveldoc, replay
#   (fuzz/fuzz_TARGET.cpp)
# `tools/fuzz.sh smoke [SECONDS]` runs every target for a few seconds each (CI: a minute in
# all). Targets build with clang into build-fuzz/ (ASan, UBSan, float-cast-overflow); seed
# corpora come from assets/ and fuzz/seeds/, and what a run finds stays in build-fuzz/corpus/.
# A crash leaves its input as build-fuzz/TARGET-crash-*; rerun it with build-fuzz/fuzz/fuzz_TARGET FILE.
# `tools/fuzz.sh long TARGET RUNS [WORKERS]` is a long local run: RUNS executions in all, shared
# by WORKERS processes (4 unless given) at the lowest priority, on a corpus kept between runs in
# $GRIDHOLD_FUZZ_DIR/TARGET (build-fuzz/long/TARGET unless set), so a later run resumes from it;
# it prints the executions summed over the workers, the wall time, coverage and peak memory.
# Long runs give each target the input size that suits it (`long_flags` below): 64 KB, but 4 KB
# for the level target (a level file is a few hundred bytes) and the scene target (its seeds in
# fuzz/seeds/scene/ carry every component type and the loader's grammar in scenes of under 4 KB;
# whole shipped scenes cost a hundred times more to load, and the template target fuzzes every
# shipped template, the battle UI's included). Workers look for each other's finds every 10
# seconds (`-reload=10`; libFuzzer's every second lists and stats the whole shared corpus, a
# fifth of a scene worker's time once the corpus holds thousands of inputs).
# $GRIDHOLD_FUZZ_FLAGS adds libFuzzer flags of one's own to a long run
# (`GRIDHOLD_FUZZ_FLAGS="-entropic=0" tools/fuzz.sh long scene ...`).
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(scene template level prefs translation animation runner sharecode leveldoc replay)

usage() {
    echo "usage: tools/fuzz.sh TARGET SECONDS | tools/fuzz.sh smoke [SECONDS] | tools/fuzz.sh long TARGET RUNS [WORKERS]" >&2
    echo "targets: ${targets[*]}" >&2
    exit 2
}
[ $# -ge 1 ] || usage

# The fuzz build needs clang and its runtime libraries (libFuzzer); only this script installs them.
need=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${need[@]}"
fi
tools/install-deps.sh

if [ ! -f build-fuzz/build.ninja ]; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DGRIDHOLD_FUZZ=ON -DGRIDHOLD_TESTS=OFF -DGRIDHOLD_BENCH=OFF \
        ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
fi

# The seed corpus of a target: shipped files of its kind, and hand-written seeds.
seeds() {
    local target=$1 dir=build-fuzz/seeds/$1
    rm -rf "$dir"
    mkdir -p "$dir"
    case $target in
        scene) cp assets/scenes/*.json "$dir"/ ;;
        template) find assets/Resources/Prefabs -name '*.json' -exec cp {} "$dir"/ \; ;;
        level) cp assets/Resources/Level*Ground.txt "$dir"/ ;;
        translation) cp assets/Resources/Translations.json "$dir"/ ;;
        animation) find assets/Resources -name '*.anim.json' -exec cp {} "$dir"/ \; ;;
    esac
    if [ -d "fuzz/seeds/$target" ]; then cp fuzz/seeds/"$target"/* "$dir"/; fi
    echo "$dir"
}

run() {
    local target=$1 seconds=$2
    cmake --build build-fuzz --target "fuzz_$target" -j"$(nproc)" >/dev/null
    local corpus=build-fuzz/corpus/$target seedDir
    seedDir=$(seeds "$target")
    mkdir -p "$corpus"
    echo "fuzz_$target: $seconds s"
    # Leaks are looked for by the test suite's sanitizer build; here they would stop a run on
    # the caches that live as long as the process (and libFuzzer would run every new input
    # twice to look for them).
    local log=build-fuzz/fuzz_$target.log code=0
    ASAN_OPTIONS=detect_leaks=0 "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -detect_leaks=0 -rss_limit_mb=2048 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="build-fuzz/$target-" "$corpus" "$seedDir" >"$log" 2>&1 || code=$?
    grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|SUMMARY)" "$log" || true
    if [ $code -ne 0 ]; then
        grep -E "ERROR|runtime error|Test unit written" "$log" | head -20
        echo "fuzz_$target failed (exit $code); the whole report is in $log"
        exit 1
    fi
}

# The libFuzzer settings of a long run of a target.
long_flags() {
    case $1 in
        level | scene) echo "-max_len=4096 -reload=10" ;;
        *) echo "-max_len=65536 -reload=10" ;;
    esac
}

long() {
    local target=$1 runs=$2 workers=$3 root=$PWD flags
    flags="$(long_flags "$target") ${GRIDHOLD_FUZZ_FLAGS:-}"
    cmake --build build-fuzz --target "fuzz_$target" -j"$(nproc)" >/dev/null
    local seedDir base logs
    seedDir=$root/$(seeds "$target")
    base=${GRIDHOLD_FUZZ_DIR:-$root/build-fuzz/long}/$target
    logs=$base/run-$(date -u +%Y%m%dT%H%M%S)
    mkdir -p "$base/corpus" "$logs"
    # The sandboxes of the targets on a memory file system where there is one: the preference
    # target saves (and syncs) a file per input.
    local tmp=${TMPDIR:-/tmp}
    [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ] && tmp=/dev/shm
    echo "fuzz_$target: $runs executions over $workers workers ($flags); logs in $logs"
    local start=$SECONDS
    # libFuzzer's timeout is wall time: at the lowest priority on a busy machine a worker can wait
    # many seconds for a core, so a hang is one input running for two minutes.
    (cd "$logs" && TMPDIR=$tmp ASAN_OPTIONS=detect_leaks=0 nice -n 19 "$root/build-fuzz/fuzz/fuzz_$target" -jobs="$workers" \
        -workers="$workers" -runs=$(((runs + workers - 1) / workers)) -timeout=120 -detect_leaks=0 -rss_limit_mb=2048 $flags \
        -print_final_stats=1 -artifact_prefix="$logs/crash-" "$base/corpus" "$seedDir" >main.log 2>&1) || true
    local executed peak
    executed=$(cat "$logs"/fuzz-*.log | awk '/^stat::number_of_executed_units/ {s += $2} END {print s + 0}')
    peak=$(cat "$logs"/fuzz-*.log | awk '/^stat::peak_rss_mb/ {if ($2 > m) m = $2} END {print m + 0}')
    echo "executions: $executed in $((SECONDS - start)) s; peak RSS $peak MB; corpus $(ls "$base/corpus" | wc -l) inputs"
    for f in "$logs"/fuzz-*.log; do grep -E '^#[0-9]+' "$f" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true; done | sort | uniq -c
    if grep -lE "ERROR: (libFuzzer|AddressSanitizer|UndefinedBehaviorSanitizer)|runtime error" "$logs"/fuzz-*.log; then
        grep -hE "ERROR|runtime error|Test unit written" "$logs"/fuzz-*.log | head -20
        echo "fuzz_$target found a fault; the reports are in $logs"
        exit 1
    fi
}

if [ "$1" = long ]; then
    [ $# -ge 3 ] && [[ " ${targets[*]} " == *" $2 "* ]] && [[ $3 =~ ^[0-9]+$ ]] || usage
    long "$2" "$3" "${4:-4}"
    exit 0
fi
if [ "$1" = smoke ]; then
    seconds=${2:-8}
    cmake --build build-fuzz -j"$(nproc)" >/dev/null
    for t in "${targets[@]}"; do run "$t" "$seconds"; done
    exit 0
fi
[ $# -eq 2 ] || usage
[[ " ${targets[*]} " == *" $1 "* ]] || usage
run "$1" "$2"
