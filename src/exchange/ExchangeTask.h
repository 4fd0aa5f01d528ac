#pragma once

#include "store/Item.h"

#include <QString>
#include <vector>

// One task as a file carries it: its values and, in iCalendar, its UID.
struct TExchangeTask
{
    TItem Item;
    QString Uid;
};

// The UID a task is exported under, made of its id and creation stamp: the
// same task gets the same UID at every export, another task never gets it.
QString StableUid(const TItem& item);
