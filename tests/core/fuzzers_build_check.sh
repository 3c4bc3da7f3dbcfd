#!/usr/bin/env bash
# Configures the fuzzer tree of the README ("Development") with clang in BINARY_DIR, builds the
# five fuzzers and runs each on a few hundred inputs. Exit status 77, which CTest reports as
# skipped, when clang is not installed.
set -euo pipefail
source_dir=$1
binary_dir=$2
if ! command -v clang >/dev/null || ! command -v clang++ >/dev/null; then
    echo "clang and clang++ are not installed: the fuzzers are not built (apt-get install clang)"
    exit 77
fi
cmake -S "$source_dir" -B "$binary_dir" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKORVALIN_FUZZ=ON -DKORVALIN_UNITY_BUILD=ON >/dev/null
fuzzers=(bvcmds/bvcmds_reply_fuzzer sim/sim_input_fuzzer core/settings_reader_fuzzer
         core/data_file_reader_fuzzer core/acceptance_profile_fuzzer)
cmake --build "$binary_dir" -j"$(nproc)" --target "${fuzzers[@]##*/}"
cd "$binary_dir"
for fuzzer in "${fuzzers[@]}"; do
    "tests/$fuzzer" -runs=200 2>&1 | tail -n 1
done
