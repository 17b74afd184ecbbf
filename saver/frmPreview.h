// The preview window: loaded but never shown. Its picture box holds the still
// picture of the scene in an off-screen context of its own, so it can be
// copied from while the window stays hidden.
#pragma once

#include "platform/forms.h"

class frmPreview : public Form {
public:
    frmPreview();

    PictureBox Picture1;
};
