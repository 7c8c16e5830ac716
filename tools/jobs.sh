#!/usr/bin/env bash
# Prints how many compile jobs to run: one a core, but no more than memory allows (some test files need 2-3 GB
# each to compile under the sanitizers), and no more than CMAKE_BUILD_PARALLEL_LEVEL when a shared machine
# asks for fewer.
set -euo pipefail
jobs=$(nproc)
mem_jobs=$(awk '/MemAvailable/ { j = int($2 / (2 * 1024 * 1024)); print (j < 1 ? 1 : j) }' /proc/meminfo)
((mem_jobs < jobs)) && jobs=$mem_jobs
if [ -n "${CMAKE_BUILD_PARALLEL_LEVEL:-}" ] && ((CMAKE_BUILD_PARALLEL_LEVEL < jobs)); then jobs=$CMAKE_BUILD_PARALLEL_LEVEL; fi
echo "$jobs"
