/*
 * Decides which key combinations may become a global hotkey, from the key itself and the modifiers
 * held with it.
 */
#include "config/HotkeyRule.h"

namespace {

bool StandsAlone(Qt::Key key)
{
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return true;
    switch (key) {
    case Qt::Key_Print:
    case Qt::Key_Pause:
    case Qt::Key_ScrollLock:
    case Qt::Key_SysReq:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsAllowedGlobalHotkey(QKeyCombination combination)
{
    const Qt::Key key = combination.key();
    // Modifiers without a real key are refused.
    if (key == Qt::Key_unknown || key == 0)
        return false;
    const Qt::KeyboardModifiers holding = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Shift is masked out: Shift+A fails, Ctrl+Shift+A passes.
    return (combination.keyboardModifiers() & holding) != Qt::NoModifier || StandsAlone(key);
}
