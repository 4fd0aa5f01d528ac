#pragma once

#include <QKeyCombination>

// Whether a key combination may be grabbed for the whole desktop. A key that
// types or edits text (a letter, a digit, Space, Tab, Enter, an arrow...)
// needs Ctrl, Alt or Super (Meta) with it, or the grab would take it from
// every program; Shift alone does not count. Function keys F1 to F35 and the
// keys that never type (Print, Pause, Scroll Lock, SysRq) may stand alone.
bool IsAllowedGlobalHotkey(QKeyCombination combination);
