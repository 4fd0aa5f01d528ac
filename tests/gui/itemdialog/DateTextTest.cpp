#include "ui/itemdialog/DateText.h"

#include <gtest/gtest.h>

namespace {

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

TEST(DateText, ShownDayReadsBackAsTheSameDay)
{
    const QDate days[] = {QDate(2024, 5, 1), QDate(2031, 12, 31), QDate(2028, 2, 29)};
    for (const char* name : {"en_US", "de_DE", "fr_FR", "C", "ja_JP"}) {
        const QLocale locale(QString::fromLatin1(name));
        for (const QDate& day : days)
            EXPECT_EQ(ParseDateText(FormatDateText(day, locale), locale, 2024), day)
                << name << " " << day.toString(Qt::ISODate).toStdString();
    }
}

TEST(DateText, NoDayShowsAsEmptyText)
{
    EXPECT_EQ(FormatDateText(QDate(), QLocale(QStringLiteral("en_US"))), QString());
}

} // namespace
