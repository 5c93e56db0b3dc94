# Sourced by scripts/test-orders, and by tests/orders-list-check.sh, which feeds it made-up logs.
# list_failed_orders RESULTS: for each failed run of RESULTS (lines "failed NAME SEED LOG WHY...", ok
# runs "ok NAME SEED LOG"), by executable and seed: its executable, seed, why and log, then from its
# log gtest's failed tests, the sanitizer's verdict and the test it stopped inside, if any.
list_failed_orders() {
  sort -k2,2 -k3,3n "$1" | while read -r verdict name seed log why; do
    if [ "$verdict" != "failed" ]; then
      continue
    fi
    echo "test-orders:   $name seed $seed ($why): $log"
    # What failed: gtest's failed tests and the sanitizer's verdict, when there are any.
    grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+|^SUMMARY: |ERROR: [A-Za-z]+Sanitizer' "$log" |
      sed -E 's/ \([0-9]+ ms\)$//; s/, where .*//' | sort -u | sed 's/^/test-orders:     /' || true
    # The last test started that never ended is the one the run stopped in, also in its teardown,
    # where gtest has printed nothing of it yet.
    awk 'substr($0, 1, 13) == "[ RUN      ] " { split(substr($0, 14), words, " "); inside = words[1] }
         /^\[ +(OK|FAILED|SKIPPED) +\] / { inside = "" }
         END { if (inside != "") print "test-orders:     stopped inside " inside }' "$log"
  done
}
