// The services around a full-screen session: the switches for the system
// state a session changes, the cursor, the fatal message, the frame wait and
// the web-address opener; and the end of the session.
#pragma once

#include <cstdint>
#include <string>

// The missing-files message, ending with the vendor's web address.
std::string MissingFilesMessage();

void EnableSystemKeys(bool bEnable);
void SetTopmost(bool bTopmost);
void HideTaskbar(bool bHide);
void ShowMouseCursor(bool bShow);

// Shows the message and ends the session. Returns only when the end was
// refused by the password check.
void FatalMessage(const std::string& sText);

// Lets window events run until the tick count reaches the deadline; never
// spins. Runs the events at least once even for a deadline already passed.
void WaitForTick(std::int32_t lDeadline);

// Opens the address in the user's browser without waiting; the platform
// call's result (greater than 32 on success).
std::int32_t OpenWebAddress(const std::string& sAddress);

// Ends the session: returns only when the password check refused the end.
void EndSaver();

// The number of counted pointer moves in the current count.
extern std::int16_t g_iMoveCount;

// Counts one pointer move; the fifth within the 2-second rule ends the session.
void MouseMoved();

// The pointer test of the saver window, given a pointer position in window
// units: counts the move when it went more than 3 units from the last one.
// The last position is kept 32 bits wide, so coordinates beyond 32767 window
// units (screens wider than 2184 pixels) are kept as they are.
void PointerMoved(float fX, float fY);
// Forgets the last pointer position and the move count, as at program start.
void ResetPointerState();
