#pragma once

#include "config/Color.h"
#include "config/ConfigKeys.h"
#include "config/DisplayMode.h"
#include "config/OptionCombo.h"
#include "config/WindowEdge.h"

#include <QString>

// The colour of overdue tasks and of the tab's overdue blink; not a setting.
inline constexpr TColor clOverdue = 0x002F2FD3;

// The user settings of this run, filled by LoadSettings.
struct TParams
{
    QString Langue;
    TColor BackgroundColor = 0;
    bool Blink = false;
    TColor BlinkColor = 0;
    TColor TabColor = 0;
    QString TextDisplay;
    bool ConfirmDelete = false;
    bool FirstHelp = false;
    QString SortBy;
    bool OverdueBlink = false;
    bool OverdueSound = false;
    qint32 SoundInterval = 0;
    QString BgMode;
    QString BgImage;
    QString BgImageMode;
    QString BgPattern;
    // The global shortcut that slides the panel, in Qt's portable key text;
    // empty for none.
    QString Hotkey;
    bool OverdueNotify = false;
    // The monitor the panel docks to: "primary", "pointer" or an output name.
    QString Monitor;
    // Whether Enter in the entry line reads a due day and a priority from
    // the typed text.
    bool QuickAdd = true;
};

extern TParams Params;
extern TWindowEdge ScreenEdge;
