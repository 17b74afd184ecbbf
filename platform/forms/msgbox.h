// The message box: modal, an OK button only, captioned with App.Title().
// Window events run while it waits for the user.
#pragma once

#include <string>

inline constexpr int vbOKOnly = 0;
inline constexpr int vbExclamation = 48;
inline constexpr int vbOK = 1;

// Style vbOKOnly shows the text alone, vbExclamation with a warning sign.
// Returns vbOK once the user has closed the box.
int MsgBox(const std::string& prompt, int buttons = vbOKOnly);
