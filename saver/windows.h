// The saver's three windows. Main creates the objects at start-up without
// loading them; a mode loads the one it needs.
#pragma once

class frmSaver;
class frmSettings;
class frmPreview;

void CreateWindowObjects();
frmSaver& SaverForm();
frmSettings& SettingsForm();
frmPreview& PreviewForm();

// Settings mode: loads the dialog and shows it, not modal, with no owner.
void ShowSettingsWindow();

// Runs window events until no window is loaded; then the program ends.
void RunUntilNoWindowIsLoaded();
