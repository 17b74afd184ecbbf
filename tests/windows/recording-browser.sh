#!/bin/sh
# The browser of the tests' Wine prefix: Wine's own browser launcher starts it
# with the address to open. It records each address as one line of the file
# that the test names in PELANDRA_BROWSER_RECORD, and opens nothing.
[ -n "${PELANDRA_BROWSER_RECORD:-}" ] || exit 0
printf '%s\n' "$@" >> "$PELANDRA_BROWSER_RECORD"
