/*
 * Checks the two directions between a day and its text: reading, writing, and writing followed by
 * reading. Both functions take a locale and a reference year that settles the century of two-digit
 * years, so a text reads back as the same day only with the pair it was written with. Fixed tables
 * cover the accepted and refused forms, a sweep over many locales covers the round trip, and exact
 * strings cover the edges of the two-digit window.
 */
#include "ui/itemdialog/DateText.h"

#include <gtest/gtest.h>

namespace {

// An invalid Expected means that the text must be refused.
struct TParseCase
{
    const char* Locale;
    const char* Text;
    int ReferenceYear;
    QDate Expected;
};

TEST(DateText, ReadsShortFormatFourDigitYearsAndIso)
{
    // For 2024 the window runs from 1974 to 2073, so "73" is 2073 and "74" is 1974. For 2070 it
    // runs from 2020 to 2119, so "99" is 2099 and "19" is 2119.
    const TParseCase cases[] = {
        // The locale's short format ("M/d/yy"), with or without leading zeros.
        {"en_US", "5/1/24", 2024, QDate(2024, 5, 1)},
        {"en_US", "05/01/24", 2024, QDate(2024, 5, 1)},
        {"en_US", "  5/1/24 ", 2024, QDate(2024, 5, 1)},
        // The same with a four-digit year.
        {"en_US", "5/1/2024", 2024, QDate(2024, 5, 1)},
        {"en_US", "12/31/1899", 2024, QDate(1899, 12, 31)},
        // Two-digit years fall from 50 years before to 49 after the reference year.
        {"en_US", "12/31/73", 2024, QDate(2073, 12, 31)},
        {"en_US", "1/1/74", 2024, QDate(1974, 1, 1)},
        {"en_US", "6/30/99", 2070, QDate(2099, 6, 30)},
        {"en_US", "6/30/19", 2070, QDate(2119, 6, 30)},
        {"de_DE", "1.5.24", 2024, QDate(2024, 5, 1)},
        {"de_DE", "01.05.2024", 2024, QDate(2024, 5, 1)},
        {"fr_FR", "01/05/2024", 2024, QDate(2024, 5, 1)},
        {"fr_FR", "1/5/2024", 2024, QDate(2024, 5, 1)},
        // ISO year-month-day in any locale.
        {"fr_FR", "2024-05-01", 2024, QDate(2024, 5, 1)},
        {"en_US", "2024-5-1", 2024, QDate(2024, 5, 1)},
        {"C", "1899-12-30", 2024, QDate(1899, 12, 30)},
        // Not a day.
        {"en_US", "", 2024, QDate()},
        {"en_US", "   ", 2024, QDate()},
        {"en_US", "tomorrow", 2024, QDate()},
        {"en_US", "5/1", 2024, QDate()},
        {"en_US", "2/30/24", 2024, QDate()},
        {"fr_FR", "31/31/2024", 2024, QDate()},
        {"de_DE", "2024-13-01", 2024, QDate()},
    };
    for (const TParseCase& c : cases) {
        const QLocale locale(QString::fromLatin1(c.Locale));
        EXPECT_EQ(ParseDateText(QString::fromUtf8(c.Text), locale, c.ReferenceYear), c.Expected)
            << c.Locale << " \"" << c.Text << "\"";
    }
}

// Every locale of the languages the program ships catalogues for (English
// built in, French, German, Italian), and a few others.
QList<QLocale> ShippedLocales()
{
    QList<QLocale> locales;
    for (const QLocale::Language language :
         {QLocale::English, QLocale::French, QLocale::German, QLocale::Italian})
        locales += QLocale::matchingLocales(language, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const char* name : {"C", "ja_JP", "nl_NL", "sv_SE"})
        locales.append(QLocale(QString::fromLatin1(name)));
    return locales;
}

TEST(DateText, ShownDayReadsBackAsTheSameDay)
{
    // For 2026 the window is 1976 to 2075. The list has its first and last day, the days just
    // outside, two leap days, and the ends of the four-digit years.
    const QDate days[] = {QDate(2024, 5, 1),   QDate(2031, 12, 31), QDate(2028, 2, 29),
                          QDate(2000, 2, 29),  QDate(1976, 1, 1),   QDate(2075, 12, 31),
                          QDate(1975, 12, 31), QDate(2076, 1, 1),   QDate(1900, 2, 28),
                          QDate(2100, 2, 28),  QDate(1, 1, 1),      QDate(9999, 12, 31)};
    const QList<QLocale> locales = ShippedLocales();
    // Stops the test when few locales are found, as the loops would then pass while checking next
    // to nothing.
    ASSERT_GT(locales.size(), 40);
    for (const QLocale& locale : locales) {
        for (const QDate& day : days) {
            const QString shown = FormatDateText(day, locale, 2026);
            EXPECT_EQ(ParseDateText(shown, locale, 2026), day)
                << locale.name().toStdString() << " " << day.toString(Qt::ISODate).toStdString()
                << " shown as \"" << shown.toStdString() << "\"";
        }
    }
}

TEST(DateText, TwoDigitYearsOnlyWithinTheirWindow)
{
    const QLocale us(QStringLiteral("en_US"));
    EXPECT_EQ(FormatDateText(QDate(2000, 2, 29), us, 2026), QStringLiteral("2/29/00"));
    EXPECT_EQ(FormatDateText(QDate(2075, 12, 31), us, 2026), QStringLiteral("12/31/75"));
    // One year past the window: "76" would read back as 1976, so all four digits are written. In
    // the same way "75" for 1975 would read back as 2075.
    EXPECT_EQ(FormatDateText(QDate(2076, 1, 1), us, 2026), QStringLiteral("1/1/2076"));
    EXPECT_EQ(FormatDateText(QDate(1975, 12, 31), us, 2026), QStringLiteral("12/31/1975"));
    const QLocale de(QStringLiteral("de_DE"));
    EXPECT_EQ(FormatDateText(QDate(2000, 2, 29), de, 2026), QStringLiteral("29.02.00"));
    // The century has to be settled before the day is checked: 2000 has a 29 February, 1900 has
    // none.
    EXPECT_EQ(ParseDateText(QStringLiteral("29.02.00"), de, 2026), QDate(2000, 2, 29));
    EXPECT_EQ(ParseDateText(QStringLiteral("2/29/00"), us, 2026), QDate(2000, 2, 29));
}

TEST(DateText, NoDayShowsAsEmptyText)
{
    EXPECT_EQ(FormatDateText(QDate(), QLocale(QStringLiteral("en_US")), 2024), QString());
}

} // namespace
