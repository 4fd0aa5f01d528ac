#pragma once

#include "store/DateTime.h"

#include <QString>

// One task: the values of one row of the table liste.
class TItem final
{
public:
    // The row id given by SQLite on insert; 0 until then. Kept whole: SQLite
    // row ids are 64-bit.
    qint64 Id = 0;
    qint32 IdSource = 0;
    QString Text;
    QString Note;
    // 1 = to do, 2 = done (0 until the creator sets it).
    qint32 Status = 0;
    // 0 = not set, 1 to 4 = do, plan, delegate, eliminate.
    qint32 Priority = 0;
    // The due day; 0 or below = no due date.
    TDateTime DueDate = 0;
    // Position in the manual order.
    qint32 Pos = 0;
    TDateTime DateCreation = 0;
    TDateTime DateModification = 0;

    // Copies all ten values of other.
    void Assign(const TItem& other) { *this = other; }
};
