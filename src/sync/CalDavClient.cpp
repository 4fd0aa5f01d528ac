/*
 * Speaks CalDAV over one transfer object: it builds the XML bodies, sends them and turns replies
 * into item versions, item texts and write outcomes. Every request passes through Send, which
 * counts it and throws on a 401 before a caller sees the response. Reads then go through
 * MultistatusOf, where a status other than 207 or an unreadable body throws ECalDavError. Writes
 * judge the status themselves, since a code such as 412 is an outcome there. The sync token and
 * ETags that reads return are what SyncCollection, PutTask and DeleteTask take later to detect
 * changes made elsewhere.
 */
#include "sync/CalDavClient.h"

#include "sync/CalDavError.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

#include <QXmlStreamWriter>
#include <functional>

namespace {

constexpr QLatin1StringView kDav{"DAV:"};
constexpr QLatin1StringView kCalDav{"urn:ietf:params:xml:ns:caldav"};
constexpr QLatin1StringView kCalendarServer{"http://calendarserver.org/ns/"};

const QByteArray kXml = QByteArrayLiteral("Content-Type: application/xml; charset=utf-8");

QString Shown(const QUrl& url)
{
    // Used for error messages, so a user name or password inside the address is left out.
    return url.toDisplayString(QUrl::RemoveUserInfo);
}

// An XML request body: the root element in its namespace, its content
// written by fill.
QByteArray XmlBody(QLatin1StringView space, QLatin1StringView root,
                   const std::function<void(QXmlStreamWriter&)>& fill)
{
    QByteArray body;
    QXmlStreamWriter writer(&body);
    writer.writeStartDocument();
    // Declared before the root element starts, the three namespaces land on the root, and
    // everything that fill writes can use their prefixes.
    writer.writeNamespace(kDav, QStringLiteral("D"));
    writer.writeNamespace(kCalDav, QStringLiteral("C"));
    writer.writeNamespace(kCalendarServer, QStringLiteral("CS"));
    writer.writeStartElement(space, root);
    fill(writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return body;
}

void WriteProps(QXmlStreamWriter& writer,
                std::initializer_list<std::pair<QLatin1StringView, QLatin1StringView>> names)
{
    writer.writeStartElement(kDav, QStringLiteral("prop"));
    for (const auto& [space, name] : names)
        writer.writeEmptyElement(space, name);
    writer.writeEndElement();
}

QByteArray
PropfindBody(std::initializer_list<std::pair<QLatin1StringView, QLatin1StringView>> names)
{
    // Capturing names by reference is fine because XmlBody calls the lambda before it returns.
    return XmlBody(kDav, QLatin1StringView("propfind"),
                   [&names](QXmlStreamWriter& writer) { WriteProps(writer, names); });
}

QByteArray DepthHeader(int depth)
{
    return "Depth: " + QByteArray::number(depth);
}

// The path of an address, as an href in a request body.
QString HrefOf(const QUrl& url)
{
    // Keeps the percent-encoding: a space in the path stays "%20", as an href needs it.
    return QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority));
}

bool Succeeded(long status)
{
    // Covers 200 to 299, so a 201 for a created item and a 204 without a body both count.
    return status >= 200 && status < 300;
}

[[noreturn]] void FailWithStatus(const THttpResponse& response)
{
    // The status travels in the exception as a number too, so a caller can tell failures apart
    // without reading the message.
    throw ECalDavError(ECalDavError::TKind::Status,
                       FormatText(urec::tradsyncstatus.Text(),
                                  {Shown(response.Url), QString::number(response.Status)}),
                       response.Status);
}

// The multistatus of a 207 reply; any other status fails.
TMultistatus MultistatusOf(const THttpResponse& response)
{
    // Even a plain 200 is refused, because only a 207 carries a multistatus body.
    if (response.Status != 207)
        FailWithStatus(response);
    try {
        return ReadMultistatus(response.Body, response.Url);
    } catch (const EMultistatusError& error) {
        // Rethrown as BadReply, so an unreadable body reaches callers as the same exception type
        // as a bad status.
        throw ECalDavError(ECalDavError::TKind::BadReply,
                           FormatText(urec::tradsyncbadreply.Text(),
                                      {Shown(response.Url), QString::fromUtf8(error.what())}));
    }
}

} // namespace

TCalDavClient::TCalDavClient(THttpAccount account) : FTransfer(std::move(account)) {}

THttpResponse TCalDavClient::Send(const THttpRequest& request)
{
    // Counted before the transfer, so a request that fails counts as well.
    ++FRequests;
    THttpResponse response = FTransfer.Perform(request);
    if (response.Status == 401)
        throw ECalDavError(ECalDavError::TKind::Unauthorized, urec::tradsyncwrongpassword.Text(),
                           response.Status);
    return response;
}

TMultistatus TCalDavClient::SendForMultistatus(const THttpRequest& request)
{
    return MultistatusOf(Send(request));
}

TMultistatus TCalDavClient::FindProperties(const QUrl& url, int depth, QUrl* answered)
{
    const THttpResponse response =
        Send({"PROPFIND",
              url,
              {DepthHeader(depth), kXml},
              PropfindBody({{kDav, QLatin1StringView("resourcetype")},
                            {kDav, QLatin1StringView("displayname")},
                            {kCalDav, QLatin1StringView("supported-calendar-component-set")},
                            {kDav, QLatin1StringView("current-user-principal")},
                            {kCalDav, QLatin1StringView("calendar-home-set")}})});
    // Set before the status is checked, so the caller learns the answering address even when
    // MultistatusOf throws.
    if (answered != nullptr)
        *answered = response.Url;
    return MultistatusOf(response);
}

TDavProperties TCalDavClient::CollectionProperty(const QUrl& collection, QLatin1StringView space,
                                                 QLatin1StringView name)
{
    const TMultistatus reply = SendForMultistatus(
        {"PROPFIND", collection, {DepthHeader(0), kXml}, PropfindBody({{space, name}})});
    // A property the server doesn't report stays unset here. If several responses carry it, the
    // last one wins.
    TDavProperties found;
    for (const TDavResponse& response : reply.Responses) {
        if (response.Properties.CTag)
            found.CTag = response.Properties.CTag;
        if (response.Properties.SyncToken)
            found.SyncToken = response.Properties.SyncToken;
    }
    return found;
}

TCollectionState TCalDavClient::CollectionState(const QUrl& collection)
{
    TCollectionState state;
    state.SyncToken = CollectionProperty(collection, kDav, QLatin1StringView("sync-token"))
                          .SyncToken.value_or(QString());
    // The CTag is a fallback that costs a second request, made only when the server offers no sync
    // token. At most one of the two fields is therefore filled.
    if (state.SyncToken.isEmpty())
        state.CTag = CTag(collection);
    return state;
}

QString TCalDavClient::CTag(const QUrl& collection)
{
    return CollectionProperty(collection, kCalendarServer, QLatin1StringView("getctag"))
        .CTag.value_or(QString());
}

TCollectionChanges TCalDavClient::SyncCollection(const QUrl& collection, const QString& syncToken)
{
    const QByteArray body =
        XmlBody(kDav, QLatin1StringView("sync-collection"), [&syncToken](QXmlStreamWriter& writer) {
            // An empty token asks for a first report, which lists the whole collection and brings
            // a token to start from.
            writer.writeTextElement(kDav, QStringLiteral("sync-token"), syncToken);
            // Level 1 limits the report to direct members of the collection.
            writer.writeTextElement(kDav, QStringLiteral("sync-level"), QStringLiteral("1"));
            WriteProps(writer, {{kDav, QLatin1StringView("getetag")}});
        });
    const THttpRequest request{"REPORT", collection, {DepthHeader(1), kXml}, body};
    TCollectionChanges changes;
    // RFC 6578: a token the server no longer knows fails the valid-sync-token
    // precondition (403, or 409 on some servers).
    const THttpResponse response = Send(request);
    // The body is checked as well because these codes have other causes, such as missing rights.
    // Those go on to MultistatusOf and throw, while a refused token is returned as a result so
    // that the caller can start over without it.
    if ((response.Status == 403 || response.Status == 409 || response.Status == 400) &&
        response.Body.contains("valid-sync-token")) {
        changes.TokenRefused = true;
        return changes;
    }
    const TMultistatus reply = MultistatusOf(response);
    changes.SyncToken = reply.SyncToken;
    for (const TDavResponse& item : reply.Responses) {
        // In this report a member with status 404 has been deleted. Of the rest, the collection's
        // own entry and entries without an ETag are skipped, so a reply with one 404, one item
        // with an ETag and the collection itself gives one Deleted and one Changed.
        if (item.Status == 404)
            changes.Deleted << item.Href;
        else if (item.Properties.ETag && item.Href != collection)
            changes.Changed << TItemVersion{item.Href, *item.Properties.ETag};
    }
    return changes;
}

TMultistatus TCalDavClient::QueryTodos(const QUrl& collection, bool withData)
{
    const QByteArray body =
        XmlBody(kCalDav, QLatin1StringView("calendar-query"), [withData](QXmlStreamWriter& writer) {
            // The calendar text is requested only on demand, which keeps a plain listing small.
            if (withData)
                WriteProps(writer, {{kDav, QLatin1StringView("getetag")},
                                    {kCalDav, QLatin1StringView("calendar-data")}});
            else
                WriteProps(writer, {{kDav, QLatin1StringView("getetag")}});
            writer.writeStartElement(kCalDav, QStringLiteral("filter"));
            writer.writeStartElement(kCalDav, QStringLiteral("comp-filter"));
            writer.writeAttribute(QStringLiteral("name"), QStringLiteral("VCALENDAR"));
            // The attribute written next still belongs to this empty element. It needs no end
            // call, so the two that follow close the VCALENDAR filter and the filter element.
            writer.writeEmptyElement(kCalDav, QStringLiteral("comp-filter"));
            writer.writeAttribute(QStringLiteral("name"), QStringLiteral("VTODO"));
            writer.writeEndElement();
            writer.writeEndElement();
        });
    return SendForMultistatus({"REPORT", collection, {DepthHeader(1), kXml}, body});
}

QList<TItemVersion> TCalDavClient::ListTasks(const QUrl& collection)
{
    QList<TItemVersion> items;
    for (const TDavResponse& item : QueryTodos(collection, false).Responses) {
        // A server may list the collection among its members; without this test it would pass for
        // a task.
        if (item.Properties.ETag && item.Href != collection)
            items << TItemVersion{item.Href, *item.Properties.ETag};
    }
    return items;
}

QList<TItemData> TCalDavClient::QueryTasks(const QUrl& collection)
{
    QList<TItemData> items;
    for (const TDavResponse& item : QueryTodos(collection, true).Responses) {
        // Unlike in ListTasks, an item without an ETag is kept, with an empty one. PutTask reads
        // an empty ETag as a new item, and DeleteTask then deletes without a condition.
        if (item.Properties.CalendarData && item.Href != collection)
            items << TItemData{item.Href, item.Properties.ETag.value_or(QString()),
                               *item.Properties.CalendarData};
    }
    return items;
}

QList<TItemData> TCalDavClient::FetchTasks(const QUrl& collection, const QList<QUrl>& hrefs)
{
    // Nothing to fetch means no request at all.
    if (hrefs.isEmpty())
        return {};
    const QByteArray body = XmlBody(
        kCalDav, QLatin1StringView("calendar-multiget"), [&hrefs](QXmlStreamWriter& writer) {
            WriteProps(writer, {{kDav, QLatin1StringView("getetag")},
                                {kCalDav, QLatin1StringView("calendar-data")}});
            for (const QUrl& href : hrefs)
                writer.writeTextElement(kDav, QStringLiteral("href"), HrefOf(href));
        });
    const TMultistatus reply =
        SendForMultistatus({"REPORT", collection, {DepthHeader(1), kXml}, body});
    QList<TItemData> items;
    // An item that comes back without calendar data, for example one deleted meanwhile, is left
    // out. The result can be shorter than hrefs and follows the server's order, so match items by
    // Href, not by position.
    for (const TDavResponse& item : reply.Responses) {
        if (item.Properties.CalendarData)
            items << TItemData{item.Href, item.Properties.ETag.value_or(QString()),
                               *item.Properties.CalendarData};
    }
    return items;
}

TWriteResult TCalDavClient::PutTask(const QUrl& href, const QByteArray& calendar,
                                    const QString& etag)
{
    // Without an ETag the write may only create, and with one it may only replace that very
    // version. Either way the server refuses to overwrite an item this side hasn't seen.
    const QByteArray condition =
        etag.isEmpty() ? QByteArrayLiteral("If-None-Match: *") : "If-Match: " + etag.toUtf8();
    const THttpResponse response =
        Send({"PUT",
              href,
              {condition, QByteArrayLiteral("Content-Type: text/calendar; charset=utf-8")},
              calendar});
    // The condition failed: the item exists already on a create, or has another version on an
    // update.
    if (response.Status == 412)
        return {TWriteResult::TOutcome::Conflict, {}};
    // Some servers answer a write over an item deleted meanwhile so.
    if (!etag.isEmpty() && (response.Status == 404 || response.Status == 410))
        return {TWriteResult::TOutcome::Gone, {}};
    // A 404 or 410 on a create ends here too, since no earlier item could have gone.
    if (!Succeeded(response.Status))
        FailWithStatus(response);
    // The ETag is empty when the server sends none with its answer; the new version is then
    // unknown until the item is read again.
    return {TWriteResult::TOutcome::Done, QString::fromUtf8(response.ETag)};
}

TWriteResult TCalDavClient::DeleteTask(const QUrl& href, const QString& etag)
{
    QList<QByteArray> headers;
    // With no known version the delete goes out unconditionally and removes whatever is there.
    if (!etag.isEmpty())
        headers << "If-Match: " + etag.toUtf8();
    const THttpResponse response = Send({"DELETE", href, headers});
    if (response.Status == 412)
        return {TWriteResult::TOutcome::Conflict, {}};
    // Reported as Gone with or without an ETag: the item is absent already, which a caller can
    // treat apart from a failure.
    if (response.Status == 404 || response.Status == 410)
        return {TWriteResult::TOutcome::Gone, {}};
    if (!Succeeded(response.Status))
        FailWithStatus(response);
    return {TWriteResult::TOutcome::Done, {}};
}
