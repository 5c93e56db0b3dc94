#!/usr/bin/env bash
# whole-run.sh COMMAND...: runs a test executable whole in one process, its tests shuffled, and names
# the order's seed before the run, so that any failed order can be repeated.
# COMMAND is the executable, behind the cross emulator when there is one. The seed comes from
# GTEST_RANDOM_SEED; without it, the one scripts/test takes, so that a plain ctest plays the order CI
# plays. GTEST_RANDOM_SEED=0 draws one, as gtest's own 0 (the clock) would, but named.
# Only failures are printed (gtest's brief output) unless GTEST_BRIEF=0 asks for every test's start
# and end, which names the test a run that aborts was in.
set -uo pipefail

default_seed=4242
seed="${GTEST_RANDOM_SEED:-$default_seed}"
if [ "$seed" = "0" ]; then
  seed=$(( ((RANDOM << 15) | RANDOM) % 99999 + 1 ))
fi
if ! [[ "$seed" =~ ^[0-9]+$ ]] || [ "$seed" -lt 1 ] || [ "$seed" -gt 99999 ]; then
  echo "whole run: GTEST_RANDOM_SEED must be a whole number from 0 to 99999, not '$seed'" >&2
  exit 2
fi
name=$(basename "${!#}")
echo "whole run: $name shuffled with seed $seed; to repeat the order:"
echo "whole run:   GTEST_RANDOM_SEED=$seed ctest --preset <preset> -L whole -R '^$name\\.whole\$'"
# The run takes this process's place: a timeout that stops it stops the tests, not only this script.
exec "$@" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief="${GTEST_BRIEF:-1}"
