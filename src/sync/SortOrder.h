#pragma once

#include "store/Item.h"

#include <QtGlobal>
#include <optional>

// The manual order across programs. X-APPLE-SORT-ORDER counts seconds since
// 2001-01-01T00:00:00Z, and an item without it sorts as if it held its
// CREATED time in those units (other programs set it only on the items a
// user moved). Only the order maps: Notavo's positions stay its own, and a
// task moved here is sent a value between its new neighbours' values.

// The sort key of a task as ReadTodo gives it (Pos holding its
// X-APPLE-SORT-ORDER, 0 when it has none).
qint64 SortKey(const TItem& read);

// The value for a task moved between two neighbours, given by their sort
// keys (none at an end of the list): halfway between them (the lower one
// when they are one apart), else a minute past the one neighbour, and the
// current time's key for a task alone.
qint64 SortOrderBetween(std::optional<qint64> before, std::optional<qint64> after);
