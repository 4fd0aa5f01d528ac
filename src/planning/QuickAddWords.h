#pragma once

#include "planning/DateReader.h"

#include <QStringList>

// The words the entry line's reader knows: the day words, and the words that
// may stand just before a due day and go with it ("on friday").
struct TQuickAddWords
{
    TDateWords Days;
    QStringList BeforeDay;
};

// Those words in the program's language (from the user texts, so that a
// catalogue brings its own) and in English.
TQuickAddWords ProgramQuickAddWords();
