#pragma once

#include "store/ItemList.h"

#include <QString>

// A moment of local time from "YYYY-MM-DD HH:MM:SS".
TDateTime At(const QString& moment);

// Tasks that use every value a task has: notes with line breaks, quotes,
// commas and percent signs, non-ASCII texts, due dates, every priority and
// both statuses; stamps to the whole second, positions 1 to n.
void FillSamples(TItemList& tasks);
