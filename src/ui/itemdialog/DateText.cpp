#include "ui/itemdialog/DateText.h"

#include <QRegularExpression>

namespace {

// The format with single-letter day and month fields, which read one or two
// digits, where the locale asks for exactly two.
QString WithOptionalLeadingZeros(QString format)
{
    static const QRegularExpression day(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression month(QStringLiteral("(?<!M)MM(?!M)"));
    return format.replace(day, QStringLiteral("d")).replace(month, QStringLiteral("M"));
}

bool HasTwoDigitYear(const QString& format)
{
    return !format.contains(QStringLiteral("yyyy")) && format.contains(QStringLiteral("yy"));
}

QString WithFourDigitYear(QString format)
{
    static const QRegularExpression year(QStringLiteral("(?<!y)yy(?!y)"));
    return format.replace(year, QStringLiteral("yyyy"));
}

// The toolkit reads a two-digit year as 19xx; move it into the window.
QDate IntoCenturyWindow(const QDate& date, int referenceYear)
{
    const int twoDigits = date.year() % 100;
    int year = referenceYear - referenceYear % 100 + twoDigits;
    if (year > referenceYear + 49)
        year -= 100;
    else if (year < referenceYear - 50)
        year += 100;
    return QDate(year, date.month(), date.day());
}

} // namespace

QString FormatDateText(const QDate& date, const QLocale& locale)
{
    return date.isValid() ? locale.toString(date, QLocale::ShortFormat) : QString();
}

QDate ParseDateText(const QString& text, const QLocale& locale, int referenceYear)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString format = WithOptionalLeadingZeros(locale.dateFormat(QLocale::ShortFormat));
    if (HasTwoDigitYear(format)) {
        const QDate date = locale.toDate(trimmed, format);
        if (date.isValid())
            return IntoCenturyWindow(date, referenceYear);
    }
    const QDate date = locale.toDate(trimmed, WithFourDigitYear(format));
    if (date.isValid())
        return date;
    return QDate::fromString(trimmed, QStringLiteral("yyyy-M-d"));
}
