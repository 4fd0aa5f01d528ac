#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <stdexcept>

// The WebDAV and CalDAV properties Notavo reads, each absent unless a
// propstat with a 2xx status held it.
struct TDavProperties
{
    std::optional<QString> DisplayName;
    // resourcetype: a collection, a calendar collection.
    bool IsCollection = false;
    bool IsCalendar = false;
    // supported-calendar-component-set: the component names ("VTODO", ...).
    std::optional<QStringList> Components;
    // getctag (calendarserver.org) and the collection's sync-token.
    std::optional<QString> CTag;
    std::optional<QString> SyncToken;
    std::optional<QString> ETag;
    std::optional<QString> CalendarData;
    // The first href of current-user-principal and of calendar-home-set.
    std::optional<QUrl> CurrentUserPrincipal;
    std::optional<QUrl> CalendarHomeSet;
};

// One response of a multistatus.
struct TDavResponse
{
    // Resolved against the address the request went to.
    QUrl Href;
    // The response's own status (a 404 in sync-collection names a deleted
    // item); 0 when it has propstats instead.
    int Status = 0;
    TDavProperties Properties;
};

struct TMultistatus
{
    QList<TDavResponse> Responses;
    // The sync-collection report's new token; empty for other replies.
    QString SyncToken;
};

// A body that is no readable multistatus.
class EMultistatusError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a 207 Multi-Status body; relative hrefs are resolved against
// requestUrl. A document type declaration (and with it any entity) is
// refused, as is anything that is not well-formed XML. Throws EMultistatusError.
TMultistatus ReadMultistatus(const QByteArray& body, const QUrl& requestUrl);

// The status code of a status line ("HTTP/1.1 404 Not Found"); 0 when it is none.
int StatusOfLine(const QString& line);
