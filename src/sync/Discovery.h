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

// What set-up found at an address.
struct TDiscovery
{
    QList<TTaskList> Lists;
    // The https server (an origin) where the task lists are, when the
    // credentials may not go there: nothing was asked of it. The user may
    // accept it, and look again with it among the account's origins.
    QUrl OtherServer;
};

// True for a calendar collection whose supported-calendar-component-set
// names VTODO, or that lacks the property (it then takes every component).
bool TakesTasks(const TDavProperties& properties);

// The task lists reachable from the address, found the way calendar
// clients do: a calendar collection given directly is the only list; else
// the address's own calendar-home-set or current-user-principal, else those
// that /.well-known/caldav of its server leads to; then the collections of
// the home that take tasks, in the server's order. The display name falls
// back on the last part of the path. Only addresses whose origin receives
// the credentials are asked: a principal or home on another https server
// ends the search with that server named, one over plain http elsewhere is
// refused (ECalDavError Refused), and lists that a home names on another
// server are left out. Throws ECalDavError (Unauthorized at the first
// refused request); no list found is an empty result.
TDiscovery DiscoverTaskLists(TCalDavClient& client, const QUrl& address);
