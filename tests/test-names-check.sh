#!/usr/bin/env bash
# test-names-check.sh NAMES_LIB: checks scripts/test's name check (NAMES_LIB, scripts/lib/test-names.sh)
# on a made-up `ctest -N` list: it must report every case named by its index alone, of one digit or
# more, and no name that only holds digits elsewhere.
set -uo pipefail

source "$1"

list='Test project /src/build/dev
  Test    #1: Suite.Plain
  Test    #2: Rows/TableTest.Reads/0
  Test    #3: Rows/TableTest.Reads/7
  Test   #14: Rows/TableTest.Reads/12
  Test  #103: Rows/TableTest.Reads/250
  Test  #104: Rows/TableTest.Reads/Slot12
  Test  #105: Rows/TableTest.Reads/12_rifle
  Test  #106: Rows/TableTest.Reads12
  Test  #107: Suite.Test12
  Test  #108: TypedTest/0.Reads
  Test  #109: test_map.whole
  Test  #110: WholeRunScript.SeedAndExecutableName

Total Tests: 110'
expected='  Test    #2: Rows/TableTest.Reads/0
  Test    #3: Rows/TableTest.Reads/7
  Test   #14: Rows/TableTest.Reads/12
  Test  #103: Rows/TableTest.Reads/250'

got=$(index_named_tests <<<"$list")
if [ "$got" != "$expected" ]; then
  echo "test-names check: the name check reported" >&2
  sed 's/^/test-names check:   /' <<<"$got" >&2
  echo "test-names check: where it should report" >&2
  sed 's/^/test-names check:   /' <<<"$expected" >&2
  exit 1
fi
# scripts/test runs under set -e and pipefail: a list with nothing to report is no failure.
status=0
got=$(index_named_tests <<<"  Test    #1: Suite.Plain") || status=$?
if [ "$status" -ne 0 ] || [ -n "$got" ]; then
  echo "test-names check: a list without index names: status $status, reported '$got'" >&2
  exit 1
fi
echo "test-names check: the cases named by an index of one to three digits, and no others"
