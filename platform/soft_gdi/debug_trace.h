// Whether the developer trace (OutputDebugStringA) is written at all. A
// program that another program runs, whose standard error stream lands in
// that program's log, keeps its trace to itself.
#pragma once

namespace pelandra::soft_gdi {

void set_debug_trace_enabled(bool enabled);

}  // namespace pelandra::soft_gdi
