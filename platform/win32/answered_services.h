// The few system services whose answers a test must be able to choose: the
// tick count (to reach its wrap), the online test and the platform family.
// The programs reach them through platform/win32, which asks the system and
// passes its answer on unchanged unless a test's build has set one (see
// system_answers.h); the shipped programs contain no code that sets one.
//
// Included by platform/win32.h after the system's headers, so that the names
// below stand for our functions in every program source and nowhere in the
// system's own declarations.
#pragma once

namespace pelandra::win32 {

DWORD answered_tick_count();
BOOL answered_connected_state(LPDWORD lpdwFlags, DWORD dwReserved);
BOOL answered_version(LPOSVERSIONINFOA lpVersionInformation);

}  // namespace pelandra::win32

#define GetTickCount ::pelandra::win32::answered_tick_count
#define InternetGetConnectedState ::pelandra::win32::answered_connected_state
#define GetVersionExA ::pelandra::win32::answered_version
