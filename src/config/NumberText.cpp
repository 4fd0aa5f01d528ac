/*
 * Checks the characters before Qt converts them, because toLongLong alone would also take
 * surrounding spaces or, in base 16, a "0x" prefix.
 */
#include "config/NumberText.h"

#include <algorithm>

namespace {

bool AllOf(QStringView digits, bool (*accepts)(QChar))
{
    // std::all_of is true for an empty range, so without the first test a lone "$" or "-" would
    // pass.
    return !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), accepts);
}

bool IsDecimalDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(QChar c)
{
    return IsDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

std::optional<qint64> ParseIntegerText(const QString& text)
{
    bool ok = false;
    qint64 value = 0;
    if (text.startsWith(u'$')) {
        const QStringView digits = QStringView(text).mid(1);
        if (AllOf(digits, IsHexDigit))
            value = digits.toLongLong(&ok, 16);
    } else {
        const bool signedText = text.startsWith(u'-') || text.startsWith(u'+');
        if (AllOf(QStringView(text).mid(signedText ? 1 : 0), IsDecimalDigit))
            value = text.toLongLong(&ok, 10);
    }
    // Digits too large for 64 bits also end here, since toLongLong then clears ok.
    if (!ok)
        return std::nullopt;
    return value;
}
