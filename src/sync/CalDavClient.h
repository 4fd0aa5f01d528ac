#pragma once

#include "sync/HttpTransfer.h"
#include "sync/Multistatus.h"

#include <QList>
#include <QString>
#include <QUrl>

// What a collection says of its state: both empty when the server offers neither.
struct TCollectionState
{
    QString CTag;
    QString SyncToken;
};

// A server item as listed: its address and its current ETag.
struct TItemVersion
{
    QUrl Href;
    QString ETag;
};

// A server item as fetched.
struct TItemData
{
    QUrl Href;
    QString ETag;
    QString CalendarData;
};

// What changed in a collection since a sync token.
struct TCollectionChanges
{
    // The server no longer accepts the token: list the collection in full.
    bool TokenRefused = false;
    QList<TItemVersion> Changed;
    QList<QUrl> Deleted;
    QString SyncToken;
};

// How a conditional write ended; a refused condition is no error.
struct TWriteResult
{
    enum class TOutcome
    {
        Done,
        // The item changed on the server (412 Precondition Failed).
        Conflict,
        // The item was not there any more (DELETE, or PUT over an item).
        Gone
    };
    TOutcome Outcome = TOutcome::Done;
    // The new ETag of a PUT when the server sent one (some do not).
    QString ETag;
};

// The CalDAV requests of discovery and of a sync round, over one HTTP
// transfer. Blocking: it runs on a worker thread. Every request throws
// ECalDavError when it fails (Unauthorized for a 401).
class TCalDavClient final
{
public:
    explicit TCalDavClient(THttpAccount account);

    // PROPFIND with the given Depth for the discovery properties (resource
    // type, display name, components, principal and home), with the
    // address that answered.
    TMultistatus FindProperties(const QUrl& url, int depth, QUrl* answered = nullptr);

    // PROPFIND Depth 0 of the sync token, and of the ctag when the
    // collection has no token (asked apart: some servers read every item
    // for each of the two).
    TCollectionState CollectionState(const QUrl& collection);
    // PROPFIND Depth 0 of the ctag alone, for a collection known to have
    // no sync token.
    QString CTag(const QUrl& collection);
    // REPORT sync-collection (RFC 6578) from the token (empty: from the start).
    TCollectionChanges SyncCollection(const QUrl& collection, const QString& syncToken);
    // REPORT calendar-query: the href and ETag of every VTODO of the collection.
    QList<TItemVersion> ListTasks(const QUrl& collection);
    // REPORT calendar-query: every VTODO of the collection with its text, in
    // one request (cheaper than a listing and a multiget when all is new).
    QList<TItemData> QueryTasks(const QUrl& collection);
    // REPORT calendar-multiget of the hrefs; items the server no longer holds
    // are left out.
    QList<TItemData> FetchTasks(const QUrl& collection, const QList<QUrl>& hrefs);

    // PUT of an iCalendar object: with If-Match: etag, or If-None-Match: *
    // when etag is empty (a new item).
    TWriteResult PutTask(const QUrl& href, const QByteArray& calendar, const QString& etag);
    // DELETE with If-Match: etag (unconditional when etag is empty).
    TWriteResult DeleteTask(const QUrl& href, const QString& etag);

    // True when a request to url carries the credentials.
    bool Trusts(const QUrl& url) const { return FTransfer.Trusts(url); }

    // The requests sent so far (each redirect followed counts once).
    int Requests() const { return FRequests; }

private:
    // The property of the collection, empty when it has none.
    TDavProperties CollectionProperty(const QUrl& collection, QLatin1StringView space,
                                      QLatin1StringView name);
    TMultistatus QueryTodos(const QUrl& collection, bool withData);
    THttpResponse Send(const THttpRequest& request);
    TMultistatus SendForMultistatus(const THttpRequest& request);

    THttpTransfer FTransfer;
    int FRequests = 0;
};
