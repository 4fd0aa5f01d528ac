/*
 * Trims by moving an index inwards from the end, and for both ends one from the start, then
 * copying what lies between.
 */
#include "store/BlankTrim.h"

namespace {

bool IsBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

qsizetype EndWithoutBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text.at(end - 1)))
        --end;
    return end;
}

} // namespace

QString TrimBlanks(const QString& text)
{
    const qsizetype end = EndWithoutBlanks(text);
    qsizetype start = 0;
    // Stopping at end covers all-blank text: three blanks give end 0 and an empty result.
    while (start < end && IsBlank(text.at(start)))
        ++start;
    return text.mid(start, end - start);
}

QString TrimTrailingBlanks(const QString& text)
{
    return text.left(EndWithoutBlanks(text));
}
