/*
 * Passes one limit to the context table and the other to the bitmap table.
 */
#include "platform/soft_gdi/handle_limit.h"

#include "platform/soft_gdi/gdi_state.h"

namespace pelandra::soft_gdi {

void set_handle_limits(std::size_t contexts, std::size_t bitmaps) {
    gdi_state().contexts.set_most_live(contexts);
    gdi_state().bitmaps.set_most_live(bitmaps);
}

}  // namespace pelandra::soft_gdi
