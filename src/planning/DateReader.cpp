/*
 * Turns typed text into a day by trying one form after another, with an invalid QDate as the
 * signal to go on to the next. The constructor derives patterns from the locale's short format and
 * folds the day words once; the reading methods are const and only use them. Numbers come first,
 * with a year before without one, then day words, then "+N". Typed words pass through the same
 * folding as the stored ones, which is what makes their comparison work.
 */
#include "planning/DateReader.h"

#include "planning/CenturyWindow.h"

namespace {

// The numbers of a match, by field; 0 for a field the format lacks.
struct TNumbers
{
    int Day = 0;
    int Month = 0;
    int Year = 0;
};

// Gives the raw numbers without checking that they form a day; the callers do that with
// EitherOrder or NextDayMonth.
std::optional<TNumbers> ReadFields(const TNumericDateFormat& format, const QString& text,
                                   int referenceYear)
{
    const QRegularExpressionMatch match = format.Pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    TNumbers numbers;
    for (qsizetype i = 0; i < format.Fields.size(); ++i) {
        // Capture 0 is the whole match, so field i sits in capture i + 1; Fields must list the
        // captures in pattern order.
        const QStringView digits = match.capturedView(int(i) + 1);
        switch (format.Fields[i]) {
        case TDateField::Day:
            numbers.Day = digits.toInt();
            break;
        case TDateField::Month:
            numbers.Month = digits.toInt();
            break;
        case TDateField::Year:
            // The count of typed digits decides, not the value: "26" goes through the century
            // window, while "0026" stays the year 26.
            numbers.Year = digits.size() == 2 ? IntoCenturyWindow(digits.toInt(), referenceYear)
                                              : digits.toInt();
            break;
        }
    }
    return numbers;
}

// The day the numbers give; day and month the other way round when only
// that order gives a day.
QDate EitherOrder(const TNumbers& numbers)
{
    // The given order wins whenever it is valid: in a month-first locale 4/5 stays 5 April... as
    // month 4, day 5, and only 25/4, with no month 25, is turned into 25 April.
    const QDate date(numbers.Year, numbers.Month, numbers.Day);
    if (date.isValid())
        return date;
    return QDate(numbers.Year, numbers.Day, numbers.Month);
}

// A pattern that reads a date written in format: day and month with one or
// two digits, the year with two or four, the separators as they stand (blanks
// optional). Nothing when the format has other fields (month or day names),
// which the toolkit's own reader handles.
std::optional<TNumericDateFormat> NumericFormat(const QString& format)
{
    // Walks the format in runs of one letter: "dd.MM.yy" gives the fields Day, Month, Year and the
    // pattern ^(\d{1,2})\.(\d{1,2})\.(\d{4}|\d{2})$.
    TNumericDateFormat result;
    QString pattern = QStringLiteral("^");
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        if (c == u'd' && run <= 2) {
            result.Fields.append(TDateField::Day);
            pattern += QStringLiteral("(\\d{1,2})");
        } else if (c == u'M' && run <= 2) {
            result.Fields.append(TDateField::Month);
            pattern += QStringLiteral("(\\d{1,2})");
        } else if (c == u'y' && (run == 2 || run == 4)) {
            result.Fields.append(TDateField::Year);
            pattern += QStringLiteral("(\\d{4}|\\d{2})");
        } else if (c.isLetter() || c == u'\'') {
            // A longer run such as "MMM", another letter or quoted text ends up here, and
            // ReadWithYear then uses ReadWithLocale instead.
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

// The order of day, month and year in format (quoted text and weekday names
// skipped); day, month, year when the format does not say.
QList<TDateField> FieldOrder(const QString& format)
{
    QList<TDateField> order;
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
        std::optional<TDateField> field;
        if (c == u'd' && run <= 2)
            field = TDateField::Day;
        else if (c == u'M')
            field = TDateField::Month;
        else if (c == u'y')
            field = TDateField::Year;
        // Only the first place of a field counts, so the list has no duplicates and a size of 3
        // means that day, month and year were all found.
        if (field && !order.contains(*field))
            order.append(*field);
    }
    if (order.size() != 3)
        return {TDateField::Day, TDateField::Month, TDateField::Year};
    return order;
}

// The fields in order, separated by separator (blanks allowed around it),
// then ending.
TNumericDateFormat SeparatedFormat(const QList<TDateField>& order, QChar separator,
                                   const QString& ending)
{
    // The separator is escaped because a bare "." in a pattern would match other characters too.
    const QString between = QStringLiteral("\\s*") +
                            QRegularExpression::escape(QString(separator)) + QStringLiteral("\\s*");
    QStringList fields;
    for (const TDateField field : order)
        fields << (field == TDateField::Year ? QStringLiteral("(\\d{4}|\\d{2})")
                                             : QStringLiteral("(\\d{1,2})"));
    TNumericDateFormat result;
    result.Fields = order;
    result.Pattern.setPattern(QStringLiteral("^") + fields.join(between) + ending +
                              QStringLiteral("$"));
    return result;
}

// The toolkit's reader, for formats with names in them.
QDate ReadWithLocale(const QString& text, const QLocale& locale, const QString& format,
                     int referenceYear)
{
    // Only the last two digits of the parsed year are kept, so the century the toolkit picks has
    // no influence. Text that does not fit, such as one with a four-digit year, is tried again
    // below with the widened format.
    if (HasTwoDigitYear(format)) {
        const QDate date = locale.toDate(text, format);
        if (date.isValid())
            return QDate(IntoCenturyWindow(date.year() % 100, referenceYear), date.month(),
                         date.day());
    }
    return locale.toDate(text, WithFourDigitYear(format));
}

// The next day from today on that has this month and day (29 February waits
// for a leap year); invalid when no year has it.
QDate NextDayMonth(int month, int day, const QDate& today)
{
    // Eight years ahead are needed because a century year may not be a leap year: after 29
    // February 2096 the next one is in 2104.
    for (int year = today.year(); year <= today.year() + 8; ++year) {
        const QDate date(year, month, day);
        if (date.isValid() && date >= today)
            return date;
    }
    return {};
}

QStringList FoldedWords(const QStringList& words)
{
    QStringList folded;
    for (const QString& word : words) {
        const QString one = FoldedText(word);
        if (!one.isEmpty())
            folded.append(one);
    }
    return folded;
}

} // namespace

QString FoldedText(const QString& text)
{
    QString folded;
    // Compatibility decomposition splits an accented letter into its base letter and a combining
    // mark, so dropping the marks leaves "e" for "é".
    for (const QChar c : text.normalized(QString::NormalizationForm_KD).toCaseFolded()) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        folded += c == u'\u2019' ? QChar(u'\'') : c;
    }
    return folded.simplified();
}

// The initialisers build on each other: FOwnFormat reads FShortFormat, which works because the
// class declares FShortFormat first. Keep that order of the members.
TDateReader::TDateReader(const QLocale& locale, const TDateWords& words)
    : FLocale(locale), FShortFormat(locale.dateFormat(QLocale::ShortFormat)),
      FOwnFormat(NumericFormat(FShortFormat)), FToday(FoldedWords(words.Today)),
      FTomorrow(FoldedWords(words.Tomorrow))
{
    const QList<TDateField> order = FieldOrder(FShortFormat);
    const QString dotAllowed = QStringLiteral("\\.?");
    FSeparated = {SeparatedFormat(order, u'/', dotAllowed),
                  SeparatedFormat(order, u'.', dotAllowed),
                  SeparatedFormat(order, u'-', dotAllowed)};
    // Removing the year keeps day and month in the locale's order.
    QList<TDateField> dayMonth = order;
    dayMonth.removeAll(TDateField::Year);
    // The dotted form demands its ending dot: "24.12." matches, "24.12" does not. The slash form
    // takes no ending.
    FWithoutYear = {SeparatedFormat(dayMonth, u'/', QString()),
                    SeparatedFormat(dayMonth, u'.', QStringLiteral("\\s*\\."))};
    for (std::size_t day = 0; day < FWeekdays.size(); ++day)
        FWeekdays[day] = FoldedWords(words.Weekdays[day]);
}

QDate TDateReader::Read(const QString& text, const QDate& today) const
{
    QDate date = ReadNumbers(text, today);
    if (!date.isValid())
        date = ReadWords(text, today, TNames::Shortened);
    if (!date.isValid())
        date = ReadDaysLater(text, today);
    return date;
}

QDate TDateReader::ReadNumbers(const QString& text, const QDate& today) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QDate date = ReadWithYear(trimmed, today.year());
    if (!date.isValid())
        date = ReadWithoutYear(trimmed, today);
    return date;
}

QDate TDateReader::ReadWithYear(const QString& text, int referenceYear) const
{
    // A match that gives no day does not end the search here; the separated patterns still get
    // their turn.
    if (!FOwnFormat) {
        if (const QDate date = ReadWithLocale(text, FLocale, FShortFormat, referenceYear);
            date.isValid())
            return date;
    } else if (const std::optional<TNumbers> numbers =
                   ReadFields(*FOwnFormat, text, referenceYear)) {
        if (const QDate date = EitherOrder(*numbers); date.isValid())
            return date;
    }
    for (const TNumericDateFormat& format : FSeparated) {
        // The first separated pattern that matches decides, even when its numbers give no day in
        // either order.
        if (const std::optional<TNumbers> numbers = ReadFields(format, text, referenceYear))
            return EitherOrder(*numbers);
    }
    // Reached by ISO text in a day-first or month-first locale, as "2026-12-24" cannot begin with
    // a one- or two-digit field.
    return QDate::fromString(text, QStringLiteral("yyyy-M-d"));
}

QDate TDateReader::ReadWithoutYear(const QString& text, const QDate& today) const
{
    for (const TNumericDateFormat& format : FWithoutYear) {
        if (const std::optional<TNumbers> numbers = ReadFields(format, text, today.year())) {
            // Today itself counts: "24.12." typed on 24 December gives that day, typed on the 25th
            // it gives next year's.
            const QDate date = NextDayMonth(numbers->Month, numbers->Day, today);
            return date.isValid() ? date : NextDayMonth(numbers->Day, numbers->Month, today);
        }
    }
    return {};
}

QDate TDateReader::ReadWords(const QString& text, const QDate& today, TNames names) const
{
    const QString typed = FoldedText(text);
    if (typed.isEmpty())
        return {};
    // Today and tomorrow need the whole word whatever names says; shortening applies to weekdays
    // only.
    if (FToday.contains(typed))
        return today;
    if (FTomorrow.contains(typed))
        return today.addDays(1);
    return ReadWeekday(typed, today, names);
}

QDate TDateReader::ReadWeekday(const QString& folded, const QDate& today, TNames names) const
{
    QString typed = folded;
    if (typed.endsWith(u'.'))
        typed.chop(1);
    if (typed.size() < 2)
        return {};
    int found = 0;
    for (int day = 1; day <= 7; ++day) {
        for (const QString& name : FWeekdays[std::size_t(day - 1)]) {
            const bool named = names == TNames::Whole ? name == typed : name.startsWith(typed);
            // A day already found is passed over, since its names in two languages may both fit. A
            // second, different day makes the text ambiguous and gives no date.
            if (!named || found == day)
                continue;
            if (found != 0)
                return {};
            found = day;
        }
    }
    if (found == 0)
        return {};
    // Adding 6 keeps the dividend from going below zero, and the result runs from 1 to 7. On a
    // Wednesday (3), Friday (5) gives 8 % 7 + 1 = 2 days, Monday (1) gives 5 and Wednesday 7.
    return today.addDays((found - today.dayOfWeek() + 6) % 7 + 1);
}

QDate TDateReader::ReadDaysLater(const QString& text, const QDate& today)
{
    // Five digits at most keep the number well within an int; "+0" is accepted and gives today.
    static const QRegularExpression daysLater(QStringLiteral("^\\s*\\+\\s*(\\d{1,5})\\s*$"));
    const QRegularExpressionMatch later = daysLater.match(text);
    if (!later.hasMatch())
        return {};
    return today.addDays(later.capturedView(1).toInt());
}
