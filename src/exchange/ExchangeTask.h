#pragma once

#include "store/Item.h"
#include "store/TaskUid.h"

#include <QString>
#include <vector>

// One task as a file carries it: its values and, in iCalendar, its UID.
struct TExchangeTask
{
    TItem Item;
    QString Uid;
};
