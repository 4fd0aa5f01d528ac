#include "ui/itemdialog/DateText.h"

#include <QRegularExpression>
#include <optional>

namespace {

// The window of a two-digit year: from 50 years before to 49 after the
// reference year.
bool InCenturyWindow(int year, int referenceYear)
{
    return year >= referenceYear - 50 && year <= referenceYear + 49;
}

int IntoCenturyWindow(int twoDigits, int referenceYear)
{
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
    static const QRegularExpression year(QStringLiteral("(?<!y)yy(?!y)"));
    return format.replace(year, QStringLiteral("yyyy"));
}

// The fields of a numeric date format, in the order they stand.
enum class TField
{
    Day,
    Month,
    Year
};

struct TNumericFormat
{
    QRegularExpression Pattern;
    QList<TField> Fields;
};

// A pattern that reads a date written in format: day and month with one or
// two digits, the year with two or four, the separators as they stand (blanks
// optional). Nothing when the format has other fields (month or day names),
// which the toolkit's own reader handles.
std::optional<TNumericFormat> NumericFormat(const QString& format)
{
    TNumericFormat result;
    QString pattern = QStringLiteral("^");
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == u'd' && run <= 2) {
            result.Fields.append(TField::Day);
            pattern += QStringLiteral("(\\d{1,2})");
        } else if (c == u'M' && run <= 2) {
            result.Fields.append(TField::Month);
            pattern += QStringLiteral("(\\d{1,2})");
        } else if (c == u'y' && (run == 2 || run == 4)) {
            result.Fields.append(TField::Year);
            pattern += QStringLiteral("(\\d{4}|\\d{2})");
        } else if (c.isLetter() || c == u'\'') {
            return std::nullopt;
        } else if (c.isSpace()) {
            pattern += QStringLiteral("\\s*");
        } else {
            pattern += QRegularExpression::escape(QString(run, c));
        }
        i += run;
    }
    result.Pattern.setPattern(pattern + QStringLiteral("$"));
    return result;
}

// Reads text written in a numeric format; an invalid date when it does not fit.
QDate ReadNumeric(const QString& text, const TNumericFormat& format, int referenceYear)
{
    const QRegularExpressionMatch match = format.Pattern.match(text);
    if (!match.hasMatch())
        return {};
    int day = 0;
    int month = 0;
    int year = 0;
    for (qsizetype i = 0; i < format.Fields.size(); ++i) {
        const QString digits = match.captured(int(i) + 1);
        switch (format.Fields[i]) {
        case TField::Day:
            day = digits.toInt();
            break;
        case TField::Month:
            month = digits.toInt();
            break;
        case TField::Year:
            year = digits.size() == 2 ? IntoCenturyWindow(digits.toInt(), referenceYear)
                                      : digits.toInt();
            break;
        }
    }
    return QDate(year, month, day);
}

// The toolkit's reader, for formats with names in them.
QDate ReadWithLocale(const QString& text, const QLocale& locale, const QString& format,
                     int referenceYear)
{
    if (HasTwoDigitYear(format)) {
        const QDate date = locale.toDate(text, format);
        if (date.isValid())
            return QDate(IntoCenturyWindow(date.year() % 100, referenceYear), date.month(),
                         date.day());
    }
    return locale.toDate(text, WithFourDigitYear(format));
}

// The order of day, month and year in format (quoted text and weekday names
// skipped); day, month, year when the format does not say.
QList<TField> FieldOrder(const QString& format)
{
    QList<TField> order;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        i += run;
        // A doubled quote stands for the quote itself.
        if (c == u'\'' && run % 2 == 1)
            quoted = !quoted;
        if (quoted)
            continue;
        std::optional<TField> field;
        if (c == u'd' && run <= 2)
            field = TField::Day;
        else if (c == u'M')
            field = TField::Month;
        else if (c == u'y')
            field = TField::Year;
        if (field && !order.contains(*field))
            order.append(*field);
    }
    if (order.size() != 3)
        return {TField::Day, TField::Month, TField::Year};
    return order;
}

// Day, month and year in the order of format, separated twice by separator
// (blanks allowed around it), an ending "." allowed.
TNumericFormat SeparatedFormat(const QList<TField>& order, QChar separator)
{
    const QString between = QStringLiteral("\\s*") +
                            QRegularExpression::escape(QString(separator)) + QStringLiteral("\\s*");
    QStringList fields;
    for (const TField field : order)
        fields << (field == TField::Year ? QStringLiteral("(\\d{4}|\\d{2})")
                                         : QStringLiteral("(\\d{1,2})"));
    TNumericFormat result;
    result.Fields = order;
    result.Pattern.setPattern(QStringLiteral("^") + fields.join(between) + QStringLiteral("\\.?$"));
    return result;
}

// Lower case, accents and other marks dropped, a typographic apostrophe
// read as a plain one, runs of blanks as one blank.
QString Folded(const QString& text)
{
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_KD).toCaseFolded()) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        folded += c == u'\u2019' ? QChar(u'\'') : c;
    }
    return folded.simplified();
}

// The next weekday after today that text names: the whole name or at least
// its first two letters (an ending "." allowed), shared by no other day.
QDate ReadWeekday(const QString& text, const QDate& today, const TDateWords& words)
{
    QString typed = text;
    if (typed.endsWith(u'.'))
        typed.chop(1);
    if (typed.size() < 2)
        return {};
    int found = 0;
    for (int day = 1; day <= 7; ++day) {
        const QString name = Folded(words.Weekdays[std::size_t(day - 1)]);
        if (name.isEmpty() || !name.startsWith(typed))
            continue;
        if (found != 0)
            return {};
        found = day;
    }
    if (found == 0)
        return {};
    return today.addDays((found - today.dayOfWeek() + 6) % 7 + 1);
}

// A day named by a word or counted in days from today.
QDate ReadRelative(const QString& text, const QDate& today, const TDateWords& words)
{
    static const QRegularExpression daysLater(QStringLiteral("^\\+\\s*(\\d{1,5})$"));
    const QRegularExpressionMatch later = daysLater.match(text);
    if (later.hasMatch())
        return today.addDays(later.captured(1).toInt());
    const QString typed = Folded(text);
    if (typed.isEmpty())
        return {};
    if (typed == Folded(words.Today))
        return today;
    if (typed == Folded(words.Tomorrow))
        return today.addDays(1);
    return ReadWeekday(typed, today, words);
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
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const int referenceYear = today.year();
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const std::optional<TNumericFormat> numeric = NumericFormat(format);
    QDate date = numeric ? ReadNumeric(trimmed, *numeric, referenceYear)
                         : ReadWithLocale(trimmed, locale, format, referenceYear);
    const QList<TField> order = FieldOrder(format);
    for (const QChar separator : {u'/', u'.', u'-'}) {
        if (!date.isValid())
            date = ReadNumeric(trimmed, SeparatedFormat(order, separator), referenceYear);
    }
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("yyyy-M-d"));
    if (!date.isValid())
        date = ReadRelative(trimmed, today, words);
    return date;
}
