/*
 * Sets up a borderless form of 151 by 119 whose borderless picture box covers it with the embedded
 * picture.
 */
#include "saver/frmPreview.h"

#include "embedded/kPreviewPicture.h"

frmPreview::frmPreview() {
    SetCaption("Preview");
    SetBorderStyle(BorderStyle::Borderless);
    SetBackColor(0x000000);
    SetClientSize(151, 119);
    Picture1.SetPicture(kPreviewPicture);
    Picture1.SetBorderStyle(false);
    SetLayout({{Picture1, 0, 0, 151, 119}});
}
