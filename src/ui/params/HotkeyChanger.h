#pragma once

#include <QString>
#include <functional>

// How setting the desktop-wide shortcut went.
enum class THotkeyOutcome
{
    // Grabbed: it now slides the panel from any application.
    Set,
    // No shortcut any more.
    Cleared,
    // A typing key alone (a letter, a digit) would take that key from every
    // program: refused.
    NeedsModifier,
    // Another program holds the combination.
    Taken,
    // This session offers no desktop-wide grab (Wayland).
    Unsupported,
    // No key of the keyboard gives the combination.
    UnknownKey,
};

// Replaces the desktop-wide shortcut by the one of the key text (Qt's portable
// text; empty for none); when the new one cannot be had the one before stays.
using THotkeyChanger = std::function<THotkeyOutcome(const QString& keyText)>;
