#pragma once

#include "platform/GlobalShortcut.h"
#include "ui/params/HotkeyChanger.h"

#include <QString>
#include <memory>

class TfrmList;

// The desktop-wide shortcut that slides the panel in or out from any
// application, as a click on the tab does (not while a dialog of Notavo waits
// for an answer). A key that would take a typing key from every program (no
// Ctrl, Alt or Super) is refused.
class THotkey final
{
public:
    explicit THotkey(TfrmList& window);

    // Grabs the "hotkey" of config.ini at start (Qt's portable key text; empty
    // for none); a key that cannot be had gives one journal line and no box.
    void Install(const QString& text);
    // Puts the key of the settings in place of the current one, which stays
    // when the new one cannot be had.
    THotkeyOutcome Change(const QString& text);

private:
    THotkeyOutcome Grab(const QString& text);

    TfrmList& FWindow;
    QString FText;
    std::unique_ptr<Platform::TGlobalShortcut> FShortcut;
};
