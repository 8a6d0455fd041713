# Sourced by the check scripts: a work folder removed at exit, and failures
# counted so that every check runs before the script fails.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Ends the script: status 1 if any check failed, else `$1` as the last word.
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
    echo "$1"
}
