#!/usr/bin/env bash
# whole-run-check.sh WHOLE_RUN TEST_SCRIPT: checks what WHOLE_RUN (tests/whole-run.sh) hands a test
# executable and prints: without GTEST_RANDOM_SEED the seed TEST_SCRIPT (scripts/test) takes, so that
# a plain ctest plays CI's order, and always the executable's own name, behind a cross emulator too;
# gtest's brief output unless GTEST_BRIEF=0 asks for every test's start and end, which
# scripts/test-orders reads to name the test a run stopped in.
# A stand-in executable prints its arguments and a stand-in emulator runs it as qemu does, so the
# check needs neither a test build nor qemu.
set -uo pipefail

whole_run="$1"
test_script="$2"
# What the caller set must not stand in for the defaults checked here.
unset GTEST_RANDOM_SEED GTEST_BRIEF

default_seed=$(sed -n 's/^seed="\${SARNTORMO_TEST_SEED:-\([0-9][0-9]*\)}"$/\1/p' "$test_script")
if [ -z "$default_seed" ]; then
  echo "whole-run check: no default seed (seed=\"\${SARNTORMO_TEST_SEED:-N}\") in $test_script" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/test_standin" <<'EOF'
#!/usr/bin/env bash
echo "arguments: $*"
EOF
cat >"$work/emulator" <<'EOF'
#!/usr/bin/env bash
# As qemu-aarch64 is given: options with their values, then the program and its arguments.
while [ "$#" -gt 0 ] && [ "${1#-}" != "$1" ]; do
  shift 2
done
exec "$@"
EOF
chmod +x "$work/test_standin" "$work/emulator"

failures=0
# check LABEL SEED_SET SEED_EXPECTED BRIEF_SET BRIEF_EXPECTED COMMAND...: one whole run of COMMAND,
# GTEST_RANDOM_SEED set to SEED_SET and GTEST_BRIEF to BRIEF_SET unless empty; it must name
# test_standin, shuffle with SEED_EXPECTED and hand gtest BRIEF_EXPECTED as its brief output.
check() {
  local label="$1" seed_set="$2" seed="$3" brief_set="$4" brief="$5" out status=0
  shift 5
  out=$(env ${seed_set:+GTEST_RANDOM_SEED="$seed_set"} ${brief_set:+GTEST_BRIEF="$brief_set"} "$whole_run" "$@" 2>&1) ||
    status=$?
  local problems=()
  [ "$status" -eq 0 ] || problems+=("status $status")
  grep -qxF "whole run: test_standin shuffled with seed $seed; to repeat the order:" <<<"$out" ||
    problems+=("not named test_standin with seed $seed")
  grep -qF "GTEST_RANDOM_SEED=$seed ctest --preset <preset> -L whole -R '^test_standin\\.whole\$'" <<<"$out" ||
    problems+=("no repeat line for test_standin with seed $seed")
  local arguments
  arguments=$(grep '^arguments: ' <<<"$out")
  [[ " $arguments " == *" --gtest_shuffle "* ]] || problems+=("not shuffled")
  [[ " $arguments " == *" --gtest_random_seed=$seed "* ]] || problems+=("not given seed $seed")
  [[ " $arguments " == *" --gtest_brief=$brief "* ]] || problems+=("not given --gtest_brief=$brief")
  if [ "${#problems[@]}" -ne 0 ]; then
    failures=$((failures + 1))
    echo "whole-run check: $label:" >&2
    printf 'whole-run check:   %s\n' "${problems[@]}" >&2
    echo "whole-run check:   its output:" >&2
    sed 's/^/whole-run check:     /' <<<"$out" >&2
  fi
}

check "no seed given" "" "$default_seed" "" 1 "$work/test_standin"
check "no seed given, behind an emulator" "" "$default_seed" "" 1 "$work/emulator" -L "$work" -cpu max "$work/test_standin"
check "seed 17 given, behind an emulator" 17 17 "" 1 "$work/emulator" -L "$work" -cpu max "$work/test_standin"
check "every test's start and end asked for" 17 17 0 0 "$work/test_standin"
if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "whole-run check: the seed $default_seed and brief output by default and the executable's own name, behind an emulator too"
