// The pictures held with the settings dialog, compiled into the program.
#pragma once

#include "platform/forms/embedded_picture.h"

// The product logo over the amount: 132 x 76 pixels.
EmbeddedPicture SettingsLogoPicture();
// The dialog's window icon: 32 x 32 pixels, 16 colours.
EmbeddedPicture SettingsIconPicture();
