// A limit on the objects of the drawing services, for tests: with it, tests
// see how the programs fare when the system refuses a device context or a
// bitmap, as Windows does once its resources are exhausted. Only the tests'
// builds link the implementation (the target pelandra_soft_gdi_test_seam);
// the shipped programs never lower the limit.
#pragma once

#include <cstddef>
#include <limits>

namespace pelandra::soft_gdi {

constexpr std::size_t kNoHandleLimit = std::numeric_limits<std::size_t>::max();

// The most device contexts and bitmaps alive at once (the stock bitmap
// counts); creating one more fails. kNoHandleLimit lifts a limit.
void set_handle_limits(std::size_t contexts, std::size_t bitmaps);

}  // namespace pelandra::soft_gdi
