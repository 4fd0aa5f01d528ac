/*
 * Places two-digit years in a hundred-year window, and tells and widens date formats that write
 * the year that way.
 */
#include "planning/CenturyWindow.h"

#include <QRegularExpression>

bool InCenturyWindow(int year, int referenceYear)
{
    return year >= referenceYear - 50 && year <= referenceYear + 49;
}

int IntoCenturyWindow(int twoDigits, int referenceYear)
{
    // Starts in the reference year's century and moves at most one: for 2024, 80 gives 2080, past
    // 2073, so 1980; for 1990, 10 gives 1910, before 1940, so 2010.
    int year = referenceYear - referenceYear % 100 + twoDigits;
    if (year > referenceYear + 49)
        year -= 100;
    else if (year < referenceYear - 50)
        year += 100;
    return year;
}

bool HasTwoDigitYear(const QString& format)
{
    return !format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("yy"));
}

QString WithFourDigitYear(QString format)
{
    // The lookarounds match exactly two y, so an existing "yyyy" is not doubled.
    static const QRegularExpression year(QStringLiteral("(?<!y)yy(?!y)"));
    return format.replace(year, QStringLiteral("yyyy"));
}
