#!/usr/bin/env bash
# orders-list-check.sh ORDERS_LIB: checks the list of failed runs that scripts/test-orders prints
# (ORDERS_LIB, scripts/lib/orders-list.sh) on made-up results and logs, as the whole runs write them
# with every test's start and end: the failed tests and the sanitizer's verdict of each failed run, and
# the test a run stopped inside only when that test never ended (a skipped one did).
set -uo pipefail

source "$1"
# The list sorts its lines; the order of the check's own text must not depend on the locale.
export LC_ALL=C

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The opening of a made-up run's log: its executable and seed, then one test that passed.
log_start() {
  printf '%s\n' "whole run: $1 shuffled with seed $2; to repeat the order:" \
    "[==========] Running 2 tests from 1 test suite." "[ RUN      ] $3" "[       OK ] $3 (0 ms)"
}
# Its last test skipped, and the leak check at the exit failed the run: it stopped inside no test.
{
  log_start test_alpha 3 Store.Keeps
  cat <<'EOF_LOG'
[ RUN      ] Store.NeedsAServer
tests/common/StoreTest.cpp:40: Skipped
[  SKIPPED ] Store.NeedsAServer (0 ms)
[==========] 2 tests from 1 test suite ran. (5 ms total)
[  PASSED  ] 1 test.
[  SKIPPED ] 1 test, listed below:
[  SKIPPED ] Store.NeedsAServer

=================================================================
==4243==ERROR: LeakSanitizer: detected memory leaks
SUMMARY: AddressSanitizer: 64 byte(s) leaked in 1 allocation(s).
EOF_LOG
} >"$work/skipped.log"
# A failed last test: it ended, and the list names it without its parameter's bytes.
{
  log_start test_gamma 2 Store.Keeps
  cat <<'EOF_LOG'
[ RUN      ] Rows/TableTest.Reads/Rifle
tests/reference/TableTest.cpp:12: Failure
[  FAILED  ] Rows/TableTest.Reads/Rifle, where GetParam() = 4-byte object <01-00 00-00> (2 ms)
[==========] 2 tests from 1 test suite ran. (5 ms total)
[  PASSED  ] 1 test.
[  FAILED  ] 1 test, listed below:
[  FAILED  ] Rows/TableTest.Reads/Rifle, where GetParam() = 4-byte object <01-00 00-00>

 1 FAILED TEST
EOF_LOG
} >"$work/failed.log"
# Aborted in a test's teardown, after its body passed: gtest printed nothing of its end.
{
  log_start test_alpha 12 Store.Keeps
  cat <<'EOF_LOG'
[ RUN      ] Store.Forgets
test_alpha: tests/common/StoreTest.cpp:77: void StoreTest::TearDown(): Assertion `left.empty()' failed.
EOF_LOG
} >"$work/aborted.log"
# A sanitizer's stop inside a test.
{
  log_start test_beta 5 Battle.Ends
  cat <<'EOF_LOG'
[ RUN      ] Battle.FreesTwice
=================================================================
==4242==ERROR: AddressSanitizer: attempting double-free on 0x602000000010 in thread T0:
    #0 0x4a1b2c in operator delete(void*)
SUMMARY: AddressSanitizer: double-free (/src/build/dev/tests/test_beta+0x4a1b2c) in operator delete(void*)
==4242==ABORTING
EOF_LOG
} >"$work/sanitizer.log"
# The timeout's stop inside a test that ran on.
{
  log_start test_beta 9 Battle.Ends
  echo "[ RUN      ] Battle.Waits"
} >"$work/timeout.log"
cat >"$work/ok.log" <<'EOF_LOG'
[  PASSED  ] 2 tests.
EOF_LOG

cat >"$work/results" <<EOF_RESULTS
failed test_beta 9 $work/timeout.log timed out
failed test_alpha 12 $work/aborted.log status 134
ok test_beta 7 $work/ok.log
failed test_beta 5 $work/sanitizer.log status 1
failed test_alpha 3 $work/skipped.log status 1
failed test_gamma 2 $work/failed.log status 1
EOF_RESULTS

expected="test-orders:   test_alpha seed 3 (status 1): $work/skipped.log
test-orders:     ==4243==ERROR: LeakSanitizer: detected memory leaks
test-orders:     SUMMARY: AddressSanitizer: 64 byte(s) leaked in 1 allocation(s).
test-orders:   test_alpha seed 12 (status 134): $work/aborted.log
test-orders:     stopped inside Store.Forgets
test-orders:   test_beta seed 5 (status 1): $work/sanitizer.log
test-orders:     ==4242==ERROR: AddressSanitizer: attempting double-free on 0x602000000010 in thread T0:
test-orders:     SUMMARY: AddressSanitizer: double-free (/src/build/dev/tests/test_beta+0x4a1b2c) in operator delete(void*)
test-orders:     stopped inside Battle.FreesTwice
test-orders:   test_beta seed 9 (timed out): $work/timeout.log
test-orders:     stopped inside Battle.Waits
test-orders:   test_gamma seed 2 (status 1): $work/failed.log
test-orders:     [  FAILED  ] Rows/TableTest.Reads/Rifle"

status=0
got=$(list_failed_orders "$work/results") || status=$?
if [ "$status" -ne 0 ] || [ "$got" != "$expected" ]; then
  echo "orders-list check: status $status; the list of failed runs was" >&2
  sed 's/^/orders-list check:   /' <<<"$got" >&2
  echo "orders-list check: where it should be" >&2
  sed 's/^/orders-list check:   /' <<<"$expected" >&2
  diff <(echo "$expected") <(echo "$got") | sed 's/^/orders-list check:   /' >&2
  exit 1
fi
echo "orders-list check: failed tests, sanitizer verdicts, and a stop inside only where a test never ended"
