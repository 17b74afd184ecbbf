// A picture shown in a window that another program owns, as the display
// settings of Windows expect of a screen saver's preview: the program makes a
// child window of its own that fills the given window, shows the whole
// picture in it, fitted to the window's size and centred on black where the
// proportions differ, paints it again whenever the system asks, and keeps it
// there until the given window is destroyed. The system repaints that window
// whenever its dialog is moved, covered or refreshed, so a picture painted
// once onto it would soon be gone.
#pragma once

#include "platform/win32.h"

// Shows the picture (`iWidth` x `iHeight` pixels of `hPicture`, from its
// top-left corner) in a child window of `hParent` and returns once `hParent`
// has been destroyed, true. False at once, with nothing shown, where windows
// of other programs take no child windows of this one (on X11 the given
// window is drawn on directly) and when `hParent` is no window.
bool ShowPictureInWindow(HWND hParent, HDC hPicture, int iWidth, int iHeight);

struct PictureFit {
    int x;
    int y;
    int width;
    int height;
};

// Where a picture of that size goes in a window of that size: the largest
// rectangle of the picture's proportions that fits, centred (an odd pixel
// left over goes to the right or bottom). Each side is rounded to the
// nearest pixel and is at least 1 while the window has room.
PictureFit FitPictureInWindow(int iPictureWidth, int iPictureHeight, int iWindowWidth, int iWindowHeight);
