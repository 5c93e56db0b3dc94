#!/usr/bin/env bash
# test-orders-status-check.sh SOURCE_DIR: runs scripts/test-orders of SOURCE_DIR for two seeds and
# checks its exit status: 0 when every run passed, else not 0 with the failed run listed; test_host is
# never run.
# The script runs from a copy of SOURCE_DIR's scripts/ folder and tests/whole-run.sh, where it finds
# its own root, with stand-in cmake and ctest first on PATH and stand-in test executables in the copy's
# build/dev/tests: the check needs no build.
set -uo pipefail

source_dir="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tree"
mkdir -p "$tree/tests" "$tree/build/dev/tests" "$work/bin"
cp -R "$source_dir/scripts" "$tree/"
cp "$source_dir/tests/whole-run.sh" "$tree/tests/"
printf '#!/usr/bin/env bash\nexit 0\n' >"$work/bin/cmake"
# The whole runs ctest knows, the host's among them.
cat >"$work/bin/ctest" <<'EOF'
#!/usr/bin/env bash
printf '%s\n' 'Test project /src/build/dev' '  Test   #7: test_alpha.whole' '  Test   #8: test_host.whole' \
  '  Test   #9: test_beta.whole' '' 'Total Tests: 3'
EOF
# A test executable as a whole run starts it, with gtest's output: test_beta fails with the seed in
# STANDIN_FAILING_SEED, test_host whenever it runs.
cat >"$work/standin" <<'EOF'
#!/usr/bin/env bash
name=$(basename "$0")
seed=""
for arg in "$@"; do
  case "$arg" in
    --gtest_random_seed=*) seed="${arg#*=}" ;;
  esac
done
echo "[ RUN      ] Standin.Plays"
if [ "$name" = "test_host" ] || { [ "$name" = "test_beta" ] && [ "$seed" = "${STANDIN_FAILING_SEED:-}" ]; }; then
  echo "[  FAILED  ] Standin.Plays (0 ms)"
  exit 1
fi
echo "[       OK ] Standin.Plays (0 ms)"
EOF
chmod +x "$work/bin/cmake" "$work/bin/ctest" "$work/standin"
for name in test_alpha test_beta test_host; do
  cp "$work/standin" "$tree/build/dev/tests/$name"
done

failures=0
# check LABEL FAILING_SEED PASSES LINE...: one run of the script for seeds 1 and 2, test_beta failing
# with FAILING_SEED (none when empty); it must exit 0 when PASSES is 1, else not 0, and print each LINE.
check() {
  local label="$1" failing_seed="$2" passes="$3" status=0
  shift 3
  rm -rf "$tree/build/orders"
  PATH="$work/bin:$PATH" STANDIN_FAILING_SEED="$failing_seed" SARNTORMO_ORDER_JOBS=2 \
    "$tree/scripts/test-orders" 1 2 >"$work/out" 2>&1 || status=$?
  local problems=()
  if [ "$passes" = 1 ] && [ "$status" -ne 0 ]; then
    problems+=("status $status where it should be 0")
  elif [ "$passes" = 0 ] && [ "$status" -eq 0 ]; then
    problems+=("status 0 where it should fail")
  fi
  local line
  for line in "$@"; do
    grep -qxF "$line" "$work/out" || problems+=("no line '$line'")
  done
  if [ "${#problems[@]}" -ne 0 ]; then
    failures=$((failures + 1))
    echo "test-orders check: $label:" >&2
    printf 'test-orders check:   %s\n' "${problems[@]}" >&2
    echo "test-orders check:   its output:" >&2
    sed 's/^/test-orders check:     /' "$work/out" >&2
  fi
}

check "every run passed" "" 1 "test-orders: 4 runs, 0 failed"
check "test_beta failed with seed 2" 2 0 "test-orders: 4 runs, 1 failed" \
  "test-orders:   test_beta seed 2 (status 1): $tree/build/orders/test_beta.seed2.log" \
  "test-orders:     [  FAILED  ] Standin.Plays"
if [ "$failures" -ne 0 ]; then
  exit 1
fi
echo "test-orders check: status 0 only when every run passed, the failed run listed, test_host left out"
