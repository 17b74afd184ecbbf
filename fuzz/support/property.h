// The properties a target checks beyond "no crash". A property that does not
// hold prints what failed and aborts: under the fuzzer the input is kept as a
// crash, and a replay of it fails its test.
#pragma once

namespace pelandra::fuzz {

[[noreturn]] void property_failed(const char* what);

inline void require(bool holds, const char* what) {
    if (!holds) property_failed(what);
}

}  // namespace pelandra::fuzz
