# Sourced by scripts/test, and by tests/test-names-check.sh, which feeds it made-up lists.
# index_named_tests: reads a `ctest -N` list and prints the tests named by a case's index alone
# (Prefix/Suite.Test/0, Prefix/Suite.Test/12), as a suite without a name generator names its cases.
index_named_tests() {
  grep -E '^ *Test +#[0-9]+: .*/[0-9]+$' || true
}
