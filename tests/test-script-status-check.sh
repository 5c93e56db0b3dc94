#!/usr/bin/env bash
# test-script-status-check.sh SOURCE_DIR: runs scripts/test of SOURCE_DIR and checks its exit status:
# 0 when every test passed; else not 0, and when a dev test is named by a case's index alone, it lists
# the name and stops before running any test.
# The script runs from a copy of SOURCE_DIR's scripts/ folder, where it finds its own root, with a
# stand-in scripts/setup and stand-in cmake and ctest first on PATH, and the parts run beside left out:
# the check needs no build and installs nothing.
set -uo pipefail

source_dir="$1"
# What the caller set must not change the runs checked here.
unset SARNTORMO_TEST_SEED GTEST_RANDOM_SEED

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree" "$work/bin"
cp -R "$source_dir/scripts" "$work/tree/"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/tree/scripts/setup"
cat >"$work/bin/cmake" <<'EOF'
#!/usr/bin/env bash
echo "cmake $*" >>"$STANDIN_CALLS"
EOF
# `ctest -N` prints the list in STANDIN_LIST; a run of the tests exits with STANDIN_TESTS_STATUS.
cat >"$work/bin/ctest" <<'EOF'
#!/usr/bin/env bash
echo "ctest $*" >>"$STANDIN_CALLS"
for arg in "$@"; do
  if [ "$arg" = "-N" ]; then
    cat "$STANDIN_LIST"
    exit 0
  fi
done
exit "$STANDIN_TESTS_STATUS"
EOF
chmod +x "$work/tree/scripts/setup" "$work/bin/cmake" "$work/bin/ctest"

list_start='Test project /src/build/dev
  Test    #1: Suite.Plain
  Test    #2: Rows/TableTest.Reads/Rifle'
printf '%s\n\nTotal Tests: 2\n' "$list_start" >"$work/named.list"
printf '%s\n  Test    #3: Rows/TableTest.Reads/3\n\nTotal Tests: 3\n' "$list_start" >"$work/indexed.list"

failures=0
# check LABEL LIST TESTS_STATUS PASSES RUNS_TESTS SAYS: one run of the script on the list LIST, the
# tests' run ending with TESTS_STATUS; it must exit 0 when PASSES is 1, else not 0, ask ctest to run
# the tests when RUNS_TESTS is 1, else never, and print the line SAYS, if any, on its error output.
check() {
  local label="$1" list="$2" tests_status="$3" passes="$4" runs_tests="$5" says="$6" status=0
  : >"$work/calls"
  PATH="$work/bin:$PATH" STANDIN_CALLS="$work/calls" STANDIN_LIST="$work/$list" \
    STANDIN_TESTS_STATUS="$tests_status" SARNTORMO_SKIP_ARM64=1 SARNTORMO_SKIP_RELEASE=1 \
    "$work/tree/scripts/test" >"$work/out" 2>"$work/err" || status=$?
  local problems=()
  if [ "$passes" = 1 ] && [ "$status" -ne 0 ]; then
    problems+=("status $status where it should be 0")
  elif [ "$passes" = 0 ] && [ "$status" -eq 0 ]; then
    problems+=("status 0 where it should fail")
  fi
  local ran=0
  if grep -qx 'ctest --preset dev' "$work/calls"; then
    ran=1
  fi
  if [ "$ran" != "$runs_tests" ]; then
    if [ "$runs_tests" = 1 ]; then
      problems+=("the tests never ran")
    else
      problems+=("the tests ran")
    fi
  fi
  if [ -n "$says" ] && ! grep -qxF "$says" "$work/err"; then
    problems+=("no line '$says' on its error output")
  fi
  if [ "${#problems[@]}" -ne 0 ]; then
    failures=$((failures + 1))
    echo "test-script check: $label:" >&2
    printf 'test-script check:   %s\n' "${problems[@]}" >&2
    echo "test-script check:   its output, its error output and the commands it called:" >&2
    cat "$work/out" "$work/err" "$work/calls" | sed 's/^/test-script check:     /' >&2
  fi
}

check "every name and test fine" named.list 0 1 1 ""
check "a case named by its index alone" indexed.list 0 0 0 "  Test    #3: Rows/TableTest.Reads/3"
check "a failed test" named.list 8 0 1 "test: the dev tests failed"
if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "test-script check: status 0 only when every test passed; an index-named case stops it before the tests"
