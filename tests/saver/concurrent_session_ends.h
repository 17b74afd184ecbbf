// Session ends in processes of their own, all on one settings file at once,
// as when several sessions (one per display, say) end together.
#pragma once

#include <string>

// Starts `copies` processes that each run the schedule's session end
// (IsMailerDue) `times` times on the settings file at `path`, released
// together once all have started; true when every one of them ended well.
bool run_concurrent_session_ends(const std::string& path, int copies, int times);
