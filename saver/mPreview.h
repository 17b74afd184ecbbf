// Preview mode: one still picture of the scene, painted into the preview
// window of the display settings, whose handle the command line gives.
#pragma once

// Paints the preview and ends the program; it does not return.
void ShowPreview();
