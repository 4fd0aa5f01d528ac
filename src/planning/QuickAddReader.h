#pragma once

#include "planning/DateReader.h"
#include "planning/QuickAddWords.h"

#include <QDate>
#include <QList>
#include <QString>

// A stretch of the typed text: its first character and its length.
struct TTextSpan
{
    qsizetype Start = 0;
    qsizetype Length = 0;

    bool operator==(const TTextSpan&) const = default;
};

// What the entry line's reader took from a typed text.
struct TQuickAdd
{
    // The text without what was taken, blanks tidied; as typed when nothing
    // was taken.
    QString Text;
    // The due day; invalid for none.
    QDate Due;
    // 0 for none, 1 to 4 for do, plan, delegate, eliminate.
    qint32 Priority = 0;
    // The stretches taken for the due day (with the word before it) and for
    // the priority; empty for none.
    TTextSpan DueSpan;
    TTextSpan PrioritySpan;

    bool Understood() const { return Due.isValid() || Priority != 0; }
};

// Reads, wherever they stand in a typed task, a due day and a priority:
// - the due day in any form of TDateReader except shortened weekday names
//   ("24.12.", "12/18/2026", "tomorrow", "friday", "+3"), with a word from
//   BeforeDay just before it ("on friday");
// - "!1" to "!4" for the priority.
// Each is a word of its own (a weekday inside a word or with "'s" stays
// text, as does a date in figures or "+N" that a bare number follows or
// precedes: a telephone number); the first of each kind is taken, later ones stay text.
// When nothing would be left of the text, nothing is taken.
class TQuickAddReader final
{
public:
    TQuickAddReader(const QLocale& locale, const TQuickAddWords& words);

    TQuickAdd Read(const QString& text, const QDate& today) const;

private:
    TDateReader FDates;
    // Folded for comparison.
    QStringList FBeforeDay;
};
