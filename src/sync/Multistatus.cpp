/*
 * Turns a multistatus body into plain values in one forward pass over a single stream reader. Each
 * reading function is entered on the start tag of its element and leaves at the matching end tag,
 * with the children in between read or skipped, so that the caller's loop goes on with the next
 * sibling. Broken XML merely ends these loops early; ReadMultistatus looks for the error once the
 * whole body has been read, before it returns anything.
 */
#include "sync/Multistatus.h"

#include <QXmlStreamReader>

namespace {

constexpr QLatin1StringView kDav{"DAV:"};
constexpr QLatin1StringView kCalDav{"urn:ietf:params:xml:ns:caldav"};
constexpr QLatin1StringView kCalendarServer{"http://calendarserver.org/ns/"};

// Compares the namespace address, not the prefix, so "D:href" and an "href" under a default
// namespace match alike whatever prefix the server chose.
bool Is(const QXmlStreamReader& reader, QLatin1StringView space, QLatin1StringView name)
{
    return reader.namespaceUri() == space && reader.name() == name;
}

[[noreturn]] void Fail(const QXmlStreamReader& reader, const QString& reason)
{
    const QString message =
        reason + QStringLiteral(" (line ") + QString::number(reader.lineNumber()) + u')';
    throw EMultistatusError(message.toStdString());
}

// Leaves the reader at the element's end tag. A child element inside the text is passed over with
// its content; the reader's default would raise an error for it.
QString Text(QXmlStreamReader& reader)
{
    return reader.readElementText(QXmlStreamReader::SkipChildElements);
}

// The first DAV:href among the children of the current element.
std::optional<QUrl> FirstHref(QXmlStreamReader& reader, const QUrl& base)
{
    std::optional<QUrl> href;
    // Later hrefs are skipped rather than ending the loop, since the reader must reach the
    // parent's end tag before the caller goes on.
    while (reader.readNextStartElement()) {
        if (Is(reader, kDav, QLatin1StringView("href")) && !href)
            href = base.resolved(QUrl(Text(reader).trimmed()));
        else
            reader.skipCurrentElement();
    }
    return href;
}

void ReadResourceType(QXmlStreamReader& reader, TDavProperties& properties)
{
    while (reader.readNextStartElement()) {
        if (Is(reader, kDav, QLatin1StringView("collection")))
            properties.IsCollection = true;
        else if (Is(reader, kCalDav, QLatin1StringView("calendar")))
            properties.IsCalendar = true;
        // Neither test above moves the reader, so the child is passed over here whether it matched
        // or not. Without this the next call would meet the child's end tag, take it for the
        // parent's and stop after the first child.
        reader.skipCurrentElement();
    }
}

// Names are upper-cased, so "vtodo" comes out as "VTODO". A set without any comp gives an empty
// list, which differs from the property being absent.
QStringList ReadComponents(QXmlStreamReader& reader)
{
    QStringList names;
    while (reader.readNextStartElement()) {
        if (Is(reader, kCalDav, QLatin1StringView("comp")))
            names << reader.attributes().value(QLatin1StringView("name")).toString().toUpper();
        reader.skipCurrentElement();
    }
    return names;
}

// A property that is present but blank is kept as an empty string, not as absent; when one occurs
// twice, the later value wins. The calendar data alone is taken untrimmed.
TDavProperties ReadProp(QXmlStreamReader& reader, const QUrl& base)
{
    TDavProperties found;
    while (reader.readNextStartElement()) {
        if (Is(reader, kDav, QLatin1StringView("displayname")))
            found.DisplayName = Text(reader).trimmed();
        else if (Is(reader, kDav, QLatin1StringView("resourcetype")))
            ReadResourceType(reader, found);
        else if (Is(reader, kCalDav, QLatin1StringView("supported-calendar-component-set")))
            found.Components = ReadComponents(reader);
        else if (Is(reader, kCalendarServer, QLatin1StringView("getctag")))
            found.CTag = Text(reader).trimmed();
        else if (Is(reader, kDav, QLatin1StringView("sync-token")))
            found.SyncToken = Text(reader).trimmed();
        else if (Is(reader, kDav, QLatin1StringView("getetag")))
            found.ETag = Text(reader).trimmed();
        else if (Is(reader, kCalDav, QLatin1StringView("calendar-data")))
            found.CalendarData = Text(reader);
        else if (Is(reader, kDav, QLatin1StringView("current-user-principal")))
            found.CurrentUserPrincipal = FirstHref(reader, base);
        else if (Is(reader, kCalDav, QLatin1StringView("calendar-home-set")))
            found.CalendarHomeSet = FirstHref(reader, base);
        else
            reader.skipCurrentElement();
    }
    return found;
}

// An absent value never erases one found earlier, so several propstats of a response add up.
template <typename T> void Take(std::optional<T>& into, const std::optional<T>& from)
{
    if (from)
        into = from;
}

void Merge(TDavProperties& into, const TDavProperties& from)
{
    Take(into.DisplayName, from.DisplayName);
    // The two flags have no absent state; a plain assignment would let a later propstat without
    // resourcetype turn them off again.
    into.IsCollection = into.IsCollection || from.IsCollection;
    into.IsCalendar = into.IsCalendar || from.IsCalendar;
    Take(into.Components, from.Components);
    Take(into.CTag, from.CTag);
    Take(into.SyncToken, from.SyncToken);
    Take(into.ETag, from.ETag);
    Take(into.CalendarData, from.CalendarData);
    Take(into.CurrentUserPrincipal, from.CurrentUserPrincipal);
    Take(into.CalendarHomeSet, from.CalendarHomeSet);
}

// The properties of a propstat count only under a 2xx status.
void ReadPropStat(QXmlStreamReader& reader, const QUrl& base, TDavProperties& into)
{
    // Collected apart first, because the status may follow the prop it applies to and is known
    // only once the whole propstat is read.
    TDavProperties found;
    int status = 0;
    while (reader.readNextStartElement()) {
        if (Is(reader, kDav, QLatin1StringView("prop")))
            Merge(found, ReadProp(reader, base));
        else if (Is(reader, kDav, QLatin1StringView("status")))
            status = StatusOfLine(Text(reader));
        else
            reader.skipCurrentElement();
    }
    // A missing or unreadable status leaves 0 here, so its properties are dropped as well.
    if (status >= 200 && status < 300)
        Merge(into, found);
}

TDavResponse ReadResponse(QXmlStreamReader& reader, const QUrl& base)
{
    TDavResponse response;
    bool hasHref = false;
    while (reader.readNextStartElement()) {
        if (Is(reader, kDav, QLatin1StringView("href")) && !hasHref) {
            response.Href = base.resolved(QUrl(Text(reader).trimmed()));
            hasHref = true;
        } else if (Is(reader, kDav, QLatin1StringView("status"))) {
            response.Status = StatusOfLine(Text(reader));
        } else if (Is(reader, kDav, QLatin1StringView("propstat"))) {
            ReadPropStat(reader, base, response.Properties);
        } else {
            reader.skipCurrentElement();
        }
    }
    // Broken XML can also end the loop before any href. That case is left to the final check in
    // ReadMultistatus, which reports the real cause.
    if (!hasHref && !reader.hasError())
        Fail(reader, QStringLiteral("a response without href"));
    return response;
}

} // namespace

// Runs of white space are collapsed first, so the code is the second word: "HTTP/1.1 207
// Multi-Status" gives 207. The reason phrase is ignored and may be missing.
int StatusOfLine(const QString& line)
{
    const QStringList parts = line.simplified().split(u' ');
    if (parts.size() < 2 || !parts[0].startsWith(QLatin1StringView("HTTP/")))
        return 0;
    bool ok = false;
    const int code = parts[1].toInt(&ok);
    // Three characters and at least 100: "20" fails on its length, "099" on its value, and both
    // give 0.
    return ok && parts[1].size() == 3 && code >= 100 ? code : 0;
}

TMultistatus ReadMultistatus(const QByteArray& body, const QUrl& requestUrl)
{
    QXmlStreamReader reader(body);
    // Goes past the XML declaration and comments to the root element. A document type declaration
    // can only stand before the root, so this is the one place to look for it.
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
        if (reader.tokenType() == QXmlStreamReader::DTD)
            Fail(reader, QStringLiteral("a document type declaration is refused"));
    }
    if (reader.hasError())
        Fail(reader, reader.errorString());
    if (!Is(reader, kDav, QLatin1StringView("multistatus")))
        Fail(reader, QStringLiteral("not a multistatus"));
    TMultistatus result;
    while (reader.readNextStartElement()) {
        if (Is(reader, kDav, QLatin1StringView("response")))
            result.Responses << ReadResponse(reader, requestUrl);
        else if (Is(reader, kDav, QLatin1StringView("sync-token")))
            result.SyncToken = Text(reader).trimmed();
        else
            reader.skipCurrentElement();
    }
    // The rest must be well-formed too.
    while (!reader.atEnd())
        reader.readNext();
    // Errors met inside the nested readers surface here too, so a body cut off halfway throws
    // instead of giving the responses read so far.
    if (reader.hasError())
        Fail(reader, reader.errorString());
    return result;
}
