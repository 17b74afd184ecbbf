// The services around a full-screen session: the switches for the system
// state a session changes, the cursor, the fatal message, the frame wait and
// the web-address opener; and the end of the session. The services that act
// on the saver window are handed that window by their caller.
#pragma once

#include <cstdint>
#include <string>

class Form;

// The missing-files message, ending with the vendor's web address.
std::string MissingFilesMessage();

void EnableSystemKeys(bool bEnable);
// In password mode, makes the window top-most or no longer so; elsewhere it
// does nothing.
void SetTopmost(Form& oForm, bool bTopmost);
void HideTaskbar(bool bHide);
void ShowMouseCursor(bool bShow);

// Shows the message and ends the session of the window. Returns only when the
// end was refused by the password check.
void FatalMessage(Form& oForm, const std::string& sText);

// Lets window events run until the tick count reaches the deadline; never
// spins. Runs the events at least once even for a deadline already passed.
void WaitForTick(std::int32_t lDeadline);

// Opens the address in the user's browser without waiting; the platform
// call's result (greater than 32 on success).
std::int32_t OpenWebAddress(const std::string& sAddress);

// Ends the session of the window: returns only when the password check
// refused the end.
void EndSaver(Form& oForm);

// The number of counted pointer moves in the current count.
extern std::int16_t g_iMoveCount;

// Counts one pointer move over the window; the fifth within the 2-second rule
// ends its session.
void MouseMoved(Form& oForm);

// The pointer test of the saver window, given a pointer position in window
// units: counts the move when it went more than 3 units from the last one.
// The last position is kept 32 bits wide, so coordinates beyond 32767 window
// units (screens wider than 2184 pixels) are kept as they are.
void PointerMoved(Form& oForm, float fX, float fY);
