#pragma once

#include "platform/GlobalShortcut.h"

#include <QString>

class TfrmList;

// Grabs the "hotkey" of config.ini (Qt's portable key text; empty for none)
// so that it slides the panel in or out from any application, as a click on
// the tab does. A key that cannot be grabbed, or that would take a typing key
// from every program (no Ctrl, Alt or Super), gives one journal line and no
// box.
void InstallHotkey(Platform::TGlobalShortcut& shortcut, const QString& text, TfrmList& window);
