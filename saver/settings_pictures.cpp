#include "saver/settings_pictures.h"

// Laid down by the build from assets/pictures (settings_pictures.cmake).
extern const EmbeddedPicture kSettingsLogoPicture;
extern const EmbeddedPicture kSettingsIconPicture;

EmbeddedPicture SettingsLogoPicture() { return kSettingsLogoPicture; }
EmbeddedPicture SettingsIconPicture() { return kSettingsIconPicture; }
