/*
 * Ends the process on a failed property, flushing the message first because abort need not flush
 * streams.
 */
#include "fuzz/support/property.h"

#include <cstdio>
#include <cstdlib>

namespace pelandra::fuzz {

void property_failed(const char* what) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace pelandra::fuzz
