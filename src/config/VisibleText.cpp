/*
 * Replaces characters one for one in a copy, so the length is unchanged; a tab, 0x09, becomes
 * U+2409.
 */
#include "config/VisibleText.h"

QString VisibleText(const QString& text)
{
    QString visible = text;
    for (QChar& c : visible) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return visible;
}
