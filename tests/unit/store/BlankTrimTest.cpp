/*
 * Checks TrimBlanks, which strips both ends, and TrimTrailingBlanks, which strips the end alone,
 * on one shared table of texts. Characters up to U+0020, control characters included, count as
 * blanks.
 */
#include "store/BlankTrim.h"

#include <gtest/gtest.h>

namespace {

struct TTrimCase
{
    QString Text;
    QString Both;
    QString Trailing;
};

TEST(BlankTrim, RemovesCharactersUpToSpaceOnly)
{
    // Blanks inside the text survive: the empty line between "first" and "second" stays in both
    // results.
    const TTrimCase cases[] = {
        {QString(), QString(), QString()},
        {QStringLiteral(" \t\r\n"), QString(), QString()},
        {QStringLiteral("  buy milk \t"), QStringLiteral("buy milk"), QStringLiteral("  buy milk")},
        {QStringLiteral("\n\n  first\n\nsecond\r\n\r\n  \n"), QStringLiteral("first\n\nsecond"),
         QStringLiteral("\n\n  first\n\nsecond")},
        {QStringLiteral("\x01x\x1f"), QStringLiteral("x"), QStringLiteral("\x01x")},
        // A no-break space is above U+0020 and stays.
        {QStringLiteral("\u00a0x\u00a0"), QStringLiteral("\u00a0x\u00a0"),
         QStringLiteral("\u00a0x\u00a0")},
    };
    for (const TTrimCase& c : cases) {
        EXPECT_EQ(TrimBlanks(c.Text), c.Both) << c.Text.toStdString();
        EXPECT_EQ(TrimTrailingBlanks(c.Text), c.Trailing) << c.Text.toStdString();
    }
}

} // namespace
