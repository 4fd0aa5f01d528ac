#pragma once

#include <QUrl>

// Whether item (as a server named it, resolved against the list's address)
// is an item of the task list at list: same origin, and a direct child of
// the list's path once dot segments, percent-encoded ones too, are resolved.
// Anything else (the list itself, a neighbour list, another host) is not.
bool IsListMember(const QUrl& item, const QUrl& list);
