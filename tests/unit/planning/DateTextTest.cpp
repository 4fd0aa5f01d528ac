#include "planning/DateText.h"

#include "planning/DateWords.h"
#include "texts/Translations.h"

#include <gtest/gtest.h>
#include <span>

namespace {

const TDateWords English{{QStringLiteral("today")},
                         {QStringLiteral("tomorrow")},
                         {QStringList{QStringLiteral("Monday")},
                          {QStringLiteral("Tuesday")},
                          {QStringLiteral("Wednesday")},
                          {QStringLiteral("Thursday")},
                          {QStringLiteral("Friday")},
                          {QStringLiteral("Saturday")},
                          {QStringLiteral("Sunday")}}};

// Reads text in the English of the program, on a day of referenceYear.
QDate Parse(const QString& text, const QLocale& locale, int referenceYear)
{
    return ParseDateText(text, locale, QDate(referenceYear, 3, 3), English);
}

struct TParseCase
{
    const char* Locale;
    const char* Text;
    int ReferenceYear;
    QDate Expected;
};

TEST(DateText, ReadsShortFormatFourDigitYearsAndIso)
{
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
        {"en_US", "the day after", 2024, QDate()},
        {"en_US", "2/30/24", 2024, QDate()},
        {"fr_FR", "31/31/2024", 2024, QDate()},
        {"de_DE", "2024-13-01", 2024, QDate()},
    };
    for (const TParseCase& c : cases) {
        const QLocale locale(QString::fromLatin1(c.Locale));
        EXPECT_EQ(Parse(QString::fromUtf8(c.Text), locale, c.ReferenceYear), c.Expected)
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
    const QDate days[] = {QDate(2024, 5, 1),   QDate(2031, 12, 31), QDate(2028, 2, 29),
                          QDate(2000, 2, 29),  QDate(1976, 1, 1),   QDate(2075, 12, 31),
                          QDate(1975, 12, 31), QDate(2076, 1, 1),   QDate(1900, 2, 28),
                          QDate(2100, 2, 28),  QDate(1, 1, 1),      QDate(9999, 12, 31)};
    const QList<QLocale> locales = ShippedLocales();
    ASSERT_GT(locales.size(), 40);
    for (const QLocale& locale : locales) {
        for (const QDate& day : days) {
            const QString shown = FormatDateText(day, locale, 2026);
            EXPECT_EQ(Parse(shown, locale, 2026), day)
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
    EXPECT_EQ(FormatDateText(QDate(2076, 1, 1), us, 2026), QStringLiteral("1/1/2076"));
    EXPECT_EQ(FormatDateText(QDate(1975, 12, 31), us, 2026), QStringLiteral("12/31/1975"));
    const QLocale de(QStringLiteral("de_DE"));
    EXPECT_EQ(FormatDateText(QDate(2000, 2, 29), de, 2026), QStringLiteral("29.02.00"));
    EXPECT_EQ(Parse(QStringLiteral("29.02.00"), de, 2026), QDate(2000, 2, 29));
    EXPECT_EQ(Parse(QStringLiteral("2/29/00"), us, 2026), QDate(2000, 2, 29));
}

struct TTypedCase
{
    const char* Locale;
    const char* Text;
    QDate Expected;
};

// Each text read in its locale, on the day given.
void ExpectReads(std::span<const TTypedCase> cases, const QDate& today)
{
    for (const TTypedCase& c : cases) {
        const QLocale locale(QString::fromLatin1(c.Locale));
        EXPECT_EQ(ParseDateText(QString::fromUtf8(c.Text), locale, today, English), c.Expected)
            << c.Locale << " \"" << c.Text << "\"";
    }
}

// Day, month and year in the locale's order with any of the usual separators,
// on Monday 2026-12-14.
TEST(DateText, ReadsTheLocaleOrderWithSlashesDotsOrDashes)
{
    const TTypedCase cases[] = {
        // Month first ("M/d/yy").
        {"en_US", "12/18/2026", QDate(2026, 12, 18)},
        {"en_US", "12.18.2026", QDate(2026, 12, 18)},
        {"en_US", "12-18-26", QDate(2026, 12, 18)},
        {"en_US", "12 - 18 - 2026", QDate(2026, 12, 18)},
        {"en_US", "12/18-2026", QDate()},
        // Day first ("dd.MM.yy", "dd/MM/yyyy").
        {"de_DE", "18/12/2026", QDate(2026, 12, 18)},
        {"de_DE", "18.12.2026", QDate(2026, 12, 18)},
        {"de_DE", "18. 12. 2026.", QDate(2026, 12, 18)},
        {"de_DE", "18-12-26", QDate(2026, 12, 18)},
        {"en_GB", "18.12.2026", QDate(2026, 12, 18)},
        {"en_GB", "18-12-2026", QDate(2026, 12, 18)},
        {"fr_FR", "18-12-2026", QDate(2026, 12, 18)},
        {"it_IT", "18.12.26", QDate(2026, 12, 18)},
        // A format with a month name ("d MMM yyyy") still says day first.
        {"C", "18 Dec 2026", QDate(2026, 12, 18)},
        {"C", "18/12/2026", QDate(2026, 12, 18)},
        // Year first.
        {"ja_JP", "2026.12.18", QDate(2026, 12, 18)},
        {"ja_JP", "18/12/2026", QDate()},
        // ISO everywhere.
        {"en_US", "2026-12-18", QDate(2026, 12, 18)},
        {"de_DE", "2026-12-18", QDate(2026, 12, 18)},
        // Not a day.
        {"en_US", "xyz", QDate()},
        {"de_DE", "31.11.2026", QDate()},
        {"en_US", "12/18/2026/1", QDate()},
    };
    ExpectReads(cases, QDate(2026, 3, 3));
}

// Day and month the other way round from the locale's order when only that
// order gives a day; the locale's order when both do.
TEST(DateText, ReadsTheOtherOrderWhereOnlyItGivesADay)
{
    const TTypedCase cases[] = {
        {"C", "12/18/2026", QDate(2026, 12, 18)},
        {"C", "18/12/2026", QDate(2026, 12, 18)},
        {"C", "3/4/2026", QDate(2026, 4, 3)},
        {"en_US", "18/12/2026", QDate(2026, 12, 18)},
        {"en_US", "18.12.26", QDate(2026, 12, 18)},
        {"en_US", "3/4/2026", QDate(2026, 3, 4)},
        {"de_DE", "12/18/2026", QDate(2026, 12, 18)},
        {"de_DE", "12.18.2026", QDate(2026, 12, 18)},
        {"de_DE", "3.4.2026", QDate(2026, 4, 3)},
        {"fr_FR", "12/31/2026", QDate(2026, 12, 31)},
        // Neither order gives a day.
        {"C", "13/13/2026", QDate()},
        {"en_US", "31/31/2026", QDate()},
        {"de_DE", "30.2.2026", QDate()},
    };
    ExpectReads(cases, QDate(2026, 3, 3));
}

// Day and month without a year, on Monday 2026-12-14: the next such day from
// today on, in the locale's order ("24.12." with its ending dot where the
// locale writes dots, "12/24" or "24/12" with a slash).
TEST(DateText, ReadsDayAndMonthWithoutAYearAsTheNextSuchDay)
{
    const TTypedCase cases[] = {
        {"de_DE", "24.12.", QDate(2026, 12, 24)},
        {"de_DE", "24. 12.", QDate(2026, 12, 24)},
        {"de_DE", "14.12.", QDate(2026, 12, 14)},
        {"de_DE", "13.12.", QDate(2027, 12, 13)},
        {"de_DE", "1.1.", QDate(2027, 1, 1)},
        {"de_DE", "29.2.", QDate(2028, 2, 29)},
        {"de_DE", "24/12", QDate(2026, 12, 24)},
        {"fr_FR", "24/12", QDate(2026, 12, 24)},
        {"fr_FR", "5/1", QDate(2027, 1, 5)},
        {"en_US", "12/24", QDate(2026, 12, 24)},
        {"en_US", "5/1", QDate(2027, 5, 1)},
        {"en_GB", "24/12", QDate(2026, 12, 24)},
        {"it_IT", "24/12", QDate(2026, 12, 24)},
        // Only one order gives a day.
        {"en_US", "24/12", QDate(2026, 12, 24)},
        {"de_DE", "12.24.", QDate(2026, 12, 24)},
        {"C", "12/24", QDate(2026, 12, 24)},
        // A dot without the ending one, a dash, or no day at all.
        {"de_DE", "24.12", QDate()},
        {"de_DE", "24-12", QDate()},
        {"de_DE", "31.11.", QDate()},
        {"de_DE", "32.12.", QDate()},
        {"en_US", "13/13", QDate()},
        {"en_US", "12/", QDate()},
    };
    ExpectReads(cases, QDate(2026, 12, 14));
}

struct TWordCase
{
    const char* Language;
    const char* Text;
    QDate Expected;
};

// The day words of the shipped catalogues and of English, typed on Monday
// 2026-12-14; the locale (day first) plays no part.
TEST(DateText, ReadsTheDayWordsOfTheProgramsLanguageAndOfEnglish)
{
    const QDate monday(2026, 12, 14);
    const TWordCase cases[] = {
        {"en", "today", monday},
        {"en", " Tomorrow ", QDate(2026, 12, 15)},
        {"en", "TOMORROW", QDate(2026, 12, 15)},
        // A weekday is the next one after today: a week on for today's.
        {"en", "friday", QDate(2026, 12, 18)},
        {"en", "Fri", QDate(2026, 12, 18)},
        {"en", "fri.", QDate(2026, 12, 18)},
        {"en", "th", QDate(2026, 12, 17)},
        {"en", "Sunday", QDate(2026, 12, 20)},
        {"en", "monday", QDate(2026, 12, 21)},
        {"en", "mon", QDate(2026, 12, 21)},
        // Too short, shared by two days, or more than the name.
        {"en", "s", QDate()},
        {"en", "t", QDate()},
        {"en", "fridays", QDate()},
        {"en", "next friday", QDate()},
        {"en", "demain", QDate()},
        // Days counted from today.
        {"en", "+3", QDate(2026, 12, 17)},
        {"en", "+ 3", QDate(2026, 12, 17)},
        {"en", "+0", monday},
        {"en", "+365", QDate(2027, 12, 14)},
        {"en", "+", QDate()},
        {"en", "-3", QDate()},
        {"en", "+3d", QDate()},
        {"en", "+123456", QDate()},
        {"fr", "aujourd'hui", monday},
        {"fr", "Aujourd’hui", monday},
        {"fr", "demain", QDate(2026, 12, 15)},
        {"fr", "mer.", QDate(2026, 12, 16)},
        {"fr", "Dimanche", QDate(2026, 12, 20)},
        // English as well, whatever the program's language.
        {"fr", "tomorrow", QDate(2026, 12, 15)},
        {"fr", "Friday", QDate(2026, 12, 18)},
        {"de", "friday", QDate(2026, 12, 18)},
        {"de", "Freitag", QDate(2026, 12, 18)},
        {"de", "today", monday},
        {"it", "sunday", QDate(2026, 12, 20)},
        {"fr", "morgen", QDate()},
        {"fr", "+3", QDate(2026, 12, 17)},
        {"de", "Morgen", QDate(2026, 12, 15)},
        {"de", "heute", monday},
        {"de", "Do", QDate(2026, 12, 17)},
        {"de", "montag", QDate(2026, 12, 21)},
        {"it", "domani", QDate(2026, 12, 15)},
        {"it", "oggi", monday},
        {"it", "lunedi", QDate(2026, 12, 21)},
        {"it", "Venerdì", QDate(2026, 12, 18)},
        {"it", "do", QDate(2026, 12, 20)},
    };
    const QLocale locale(QStringLiteral("de_DE"));
    for (const TWordCase& c : cases) {
        const QString language = QString::fromLatin1(c.Language);
        Translations::LoadProgramCatalogue(language == QStringLiteral("en")
                                               ? QString()
                                               : QStringLiteral(NOTAVO_LANGUAGES_DIR "/Notavo.") +
                                                     language + QStringLiteral(".po"));
        EXPECT_EQ(ParseDateText(QString::fromUtf8(c.Text), locale, monday, ProgramDateWords()),
                  c.Expected)
            << c.Language << " \"" << c.Text << "\"";
    }
    Translations::LoadProgramCatalogue(QString());
}

TEST(DateText, NoDayShowsAsEmptyText)
{
    EXPECT_EQ(FormatDateText(QDate(), QLocale(QStringLiteral("en_US")), 2024), QString());
}

} // namespace
