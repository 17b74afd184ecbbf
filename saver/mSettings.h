// The settings file beside the program and the paths of the program folder.
//
// The settings file "pelandra.ini" holds section "settings" (key "scHeartAmt",
// the number of hearts) and section "applic" (keys "appdisplay", "appcurrent"
// and "appalert", the tell-a-friend schedule). It is read and written only
// through the profile-file calls, always with the full path that
// SettingsFilePath gives. The texts last read from its keys are shared state
// (saver/mShared.h).
#pragma once

#include <string>

#include "saver/settings_location.h"

std::string SettingsFilePath();
// Ends with the path separator: an asset's path is this followed by its name.
std::string AssetFolderPath();
std::string MailerPath();

// Replaces `sValue` with the key's text, or with the empty text when the file,
// section or key is absent. Whatever `sValue` held before is not a default.
void ReadSetting(const std::string& sSection, const std::string& sKey, std::string& sValue,
                 const std::string& sFilePath);
