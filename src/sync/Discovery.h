#pragma once

#include "sync/CalDavClient.h"

#include <QList>
#include <QString>
#include <QUrl>

// A calendar collection that takes tasks.
struct TTaskList
{
    QUrl Url;
    QString DisplayName;
};

// True for a calendar collection whose supported-calendar-component-set
// names VTODO, or that lacks the property (it then takes every component).
bool TakesTasks(const TDavProperties& properties);

// The task lists reachable from the address, found the way calendar
// clients do: a calendar collection given directly is the only list; else
// the address's own calendar-home-set or current-user-principal, else those
// that /.well-known/caldav of its server leads to; then the collections of
// the home that take tasks, in the server's order. The display name falls
// back on the last part of the path. Throws ECalDavError (Unauthorized at
// the first refused request); no list found is an empty result.
QList<TTaskList> DiscoverTaskLists(TCalDavClient& client, const QUrl& address);
