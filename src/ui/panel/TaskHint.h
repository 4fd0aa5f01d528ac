#pragma once

#include <QString>

class TItem;

// The hint of a task entry: "Due:" with the long date, then the trimmed
// note. When the row cuts the task's text, the whole text leads, and the hint
// is rich text so that the tooltip wraps it. Empty when there is nothing to show.
QString TaskHint(const TItem& task, bool withText);
