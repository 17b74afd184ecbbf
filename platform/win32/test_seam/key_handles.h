// Counting the registry keys the process holds open, for the tests' check
// that every key a routine opens is closed again.
#pragma once

namespace pelandra::win32::test_seam {

// Takes the number of keys open now as the starting point. The predefined
// roots, which the system opens once at their first use and keeps, are
// opened here first, so that their first use later does not count.
void start_counting_keys();
// Keys open now beyond the starting point.
int keys_opened_since_start();

}  // namespace pelandra::win32::test_seam
