/*
 * Picks a due day and a priority out of a typed line and leaves the rest as the task's text. The
 * line is cut into word spans that point into the original string; the scan goes left to right,
 * tests each word as a priority first and then as the start of a date, and keeps the first hit of
 * each kind. The spans found are cut out at the end, so positions stay valid during the scan.
 */
#include "planning/QuickAddReader.h"

#include <algorithm>

namespace {

// The longest date read, in words ("18 Dec 2026", "18. 12. 2026.").
constexpr qsizetype kMostDateWords = 3;

bool IsBlank(QChar c)
{
    return c.unicode() <= 0x20 || c.isSpace();
}

// The words of text: its stretches without blanks.
QList<TTextSpan> Words(const QString& text)
{
    QList<TTextSpan> words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        if (i > start)
            words.append({start, i - start});
    }
    return words;
}

bool AllDigits(QStringView word)
{
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// "!1" to "!4" as a priority, else 0.
qint32 PriorityOf(QStringView word)
{
    if (word.size() != 2 || word[0] != u'!' || word[1] < u'1' || word[1] > u'4')
        return 0;
    return word[1].unicode() - u'0';
}

// The text without the spans (not overlapping): what stands between them,
// each piece trimmed, joined by one blank.
QString WithoutSpans(const QString& text, QList<TTextSpan> spans)
{
    // The due day and the priority may stand in either order in the text, while the loop below
    // needs ascending spans.
    std::sort(spans.begin(), spans.end(),
              [](const TTextSpan& a, const TTextSpan& b) { return a.Start < b.Start; });
    // An empty span at the end lets the loop also collect what follows the last real one.
    spans.append({text.size(), 0});
    QString left;
    qsizetype from = 0;
    for (const TTextSpan& span : spans) {
        const QString piece = text.mid(from, span.Start - from).trimmed();
        if (!left.isEmpty() && !piece.isEmpty())
            left += u' ';
        left += piece;
        from = span.Start + span.Length;
    }
    return left;
}

} // namespace

TQuickAddReader::TQuickAddReader(const QLocale& locale, const TQuickAddWords& words)
    : FDates(locale, words.Days)
{
    // Folded once here, as Read compares with folded words.
    for (const QString& word : words.BeforeDay)
        FBeforeDay.append(FoldedText(word));
}

TQuickAdd TQuickAddReader::Read(const QString& text, const QDate& today) const
{
    TQuickAdd read;
    const QList<TTextSpan> words = Words(text);
    const auto wordAt = [&](qsizetype i) {
        return QStringView(text).mid(words[i].Start, words[i].Length);
    };
    // A bare number beside a date in figures makes both part of one number.
    const auto bareNumberAt = [&](qsizetype i) {
        return i >= 0 && i < words.size() && AllDigits(wordAt(i));
    };
    // The due day of the words from first on, count of them.
    const auto dueOf = [&](qsizetype first, qsizetype count) {
        const TTextSpan& last = words[first + count - 1];
        const QString stretch =
            text.mid(words[first].Start, last.Start + last.Length - words[first].Start);
        // The first character picks the form: a digit may start a date of several words, while
        // "+3" and day words are single words. Weekdays must be written in full, so a short word
        // that merely begins like one stays text.
        const QChar lead = stretch.front();
        if (lead.isDigit())
            return FDates.ReadNumbers(stretch, today);
        if (count > 1)
            return QDate();
        if (lead == u'+')
            return TDateReader::ReadDaysLater(stretch, today);
        if (lead.isLetter())
            return FDates.ReadWords(stretch, today, TDateReader::TNames::Whole);
        return QDate();
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Once a priority is set, a later "!2" stays in the text.
        if (read.Priority == 0) {
            if (const qint32 priority = PriorityOf(wordAt(i)); priority != 0) {
                read.Priority = priority;
                read.PrioritySpan = words[i];
                continue;
            }
        }
        if (read.Due.isValid())
            continue;
        // The longest stretch goes first; otherwise "18. 12. 2026" would be read as "18. 12." and
        // its year left in the text.
        for (qsizetype count = std::min(kMostDateWords, words.size() - i); count >= 1; --count) {
            const QDate due = dueOf(i, count);
            if (!due.isValid())
                continue;
            // In "3 1/2 metres" the "1/2" alone would read as a day, but the bare 3 before it
            // rules that out.
            if (!wordAt(i).front().isLetter() && (bareNumberAt(i - 1) || bareNumberAt(i + count)))
                continue;
            read.Due = due;
            qsizetype first = i;
            // A leading word from the list is cut out together with the date, so it is not left
            // dangling in the text.
            if (i > 0 && FBeforeDay.contains(FoldedText(wordAt(i - 1).toString())))
                first = i - 1;
            const TTextSpan& last = words[i + count - 1];
            read.DueSpan = {words[first].Start, last.Start + last.Length - words[first].Start};
            // Skips the words the date used; the loop's own step passes the last of them.
            i += count - 1;
            break;
        }
    }
    QList<TTextSpan> taken;
    for (const TTextSpan& span : {read.DueSpan, read.PrioritySpan}) {
        if (span.Length > 0)
            taken.append(span);
    }
    read.Text = WithoutSpans(text, taken);
    // When nothing would be left as text, the line stays as typed, without day or priority:
    // "tomorrow" alone is a task of that name.
    if (taken.isEmpty() || read.Text.isEmpty())
        return {text, {}, 0, {}, {}};
    return read;
}
