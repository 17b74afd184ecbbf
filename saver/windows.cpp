/*
 * Owns the three windows as single objects that last until the program ends. Each accessor makes
 * the objects first if needed, so it works whether or not start-up has already done so.
 */
#include "saver/windows.h"

#include <memory>

#include "platform/forms.h"
#include "saver/frmPreview.h"
#include "saver/frmSaver.h"
#include "saver/frmSettings.h"

namespace {
std::unique_ptr<frmSaver> g_frmSaver;
std::unique_ptr<frmSettings> g_frmSettings;
std::unique_ptr<frmPreview> g_frmPreview;
}  // namespace

void CreateWindowObjects() {
    // An existing object is kept, so references handed out earlier stay valid.
    if (!g_frmSaver) g_frmSaver = std::make_unique<frmSaver>();
    if (!g_frmSettings) g_frmSettings = std::make_unique<frmSettings>();
    if (!g_frmPreview) g_frmPreview = std::make_unique<frmPreview>();
}

frmSaver& SaverForm() {
    CreateWindowObjects();
    return *g_frmSaver;
}

frmSettings& SettingsForm() {
    CreateWindowObjects();
    return *g_frmSettings;
}

frmPreview& PreviewForm() {
    CreateWindowObjects();
    return *g_frmPreview;
}

void ShowSettingsWindow() {
    SettingsForm().Load();
    SettingsForm().Show();
}

void RunUntilNoWindowIsLoaded() { RunMessageLoop(); }
