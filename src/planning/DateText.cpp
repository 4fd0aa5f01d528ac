#include "planning/DateText.h"

#include "planning/CenturyWindow.h"

namespace {

// Day and month as the reader takes them without a year: with dots (an
// ending one too) where the short format has them, else with a slash, in
// the short format's order.
QString DayMonthText(const QDate& date, const QLocale& locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const bool monthFirst =
        format.indexOf(u'M') >= 0 && format.indexOf(u'M') < format.indexOf(u'd');
    const QString day = QString::number(date.day());
    const QString month = QString::number(date.month());
    if (format.contains(u'.'))
        return monthFirst ? month + u'.' + day + u'.' : day + u'.' + month + u'.';
    return monthFirst ? month + u'/' + day : day + u'/' + month;
}

} // namespace

QString FormatDateText(const QDate& date, const QLocale& locale, int referenceYear)
{
    if (!date.isValid())
        return {};
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    if (HasTwoDigitYear(format) && !InCenturyWindow(date.year(), referenceYear))
        return locale.toString(date, WithFourDigitYear(format));
    return locale.toString(date, format);
}

QDate ParseDateText(const QString& text, const QLocale& locale, const QDate& today,
                    const TDateWords& words)
{
    return TDateReader(locale, words).Read(text, today);
}

QStringList DateTextExamples(const QLocale& locale, const QDate& today, const TDateWords& words)
{
    // A day a few weeks ahead, so that day and month are told apart.
    const QDate sample = today.addDays(24);
    QStringList examples{FormatDateText(sample, locale, today.year()),
                         DayMonthText(sample, locale)};
    const QStringList& weekday = words.Weekdays[std::size_t(sample.dayOfWeek() - 1)];
    if (!weekday.isEmpty())
        examples.append(weekday.first());
    examples.append(QStringLiteral("+3"));
    return examples;
}
