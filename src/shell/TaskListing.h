#pragma once

#include "store/ItemList.h"

#include <QStringList>

// The lines that "notavo --list" prints: the tasks to do in the order of the
// sort setting, each as its due date (YYYY-MM-DD, or "-"), a tab, its
// priority ("do", "plan", "delegate", "eliminate", or "-"), a tab and its
// text, with control characters shown as spaces so that a task stays on one line.
QStringList ToDoLines(const TItemList& tasks, const QString& sortBy);
