// The pictures held with the saver's windows, compiled into the program.
#pragma once

#include "platform/forms/embedded_picture.h"

// The still picture of the scene shown in the display settings' preview.
extern const EmbeddedPicture kPreviewPicture;
