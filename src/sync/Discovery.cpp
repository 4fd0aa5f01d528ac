#include "sync/Discovery.h"

#include "sync/CalDavError.h"
#include "texts/FormatText.h"
#include "texts/UserTexts.h"

#include <optional>

namespace {

// The response that describes the address itself (its href may differ in a
// trailing slash), else the first; never one on another server.
const TDavResponse* OwnResponse(const TMultistatus& reply, const QUrl& url)
{
    const auto path = [](const QUrl& address) {
        QString text = address.path();
        while (text.endsWith(u'/'))
            text.chop(1);
        return text;
    };
    for (const TDavResponse& response : reply.Responses) {
        if (SameOrigin(response.Href, url) && path(response.Href) == path(url))
            return &response;
    }
    if (reply.Responses.isEmpty() || !SameOrigin(reply.Responses.first().Href, url))
        return nullptr;
    return &reply.Responses.first();
}

// Whether the search may ask url: its origin receives the credentials.
// Another https server is noted for the user to accept; plain http
// elsewhere is refused.
bool MayAsk(const TCalDavClient& client, const QUrl& url, TDiscovery& found)
{
    if (client.Trusts(url))
        return true;
    if (url.scheme() != QLatin1String("https") || !IsAllowedAddress(url))
        throw ECalDavError(ECalDavError::TKind::Refused,
                           FormatText(urec::tradsyncotherplain.Text(),
                                      {url.toDisplayString(QUrl::RemoveUserInfo)}));
    found.OtherServer = OriginOf(url);
    return false;
}

QString NameOf(const TDavResponse& response)
{
    if (response.Properties.DisplayName && !response.Properties.DisplayName->isEmpty())
        return *response.Properties.DisplayName;
    QString path = response.Href.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.section(u'/', -1);
}

// The properties of the address itself; nullopt when it answers no
// multistatus (a 404, a 405...), which leaves other ways to try.
std::optional<TDavResponse> Describe(TCalDavClient& client, const QUrl& url, QUrl& answered)
{
    try {
        const TMultistatus reply = client.FindProperties(url, 0, &answered);
        if (const TDavResponse* own = OwnResponse(reply, answered))
            return *own;
    } catch (const ECalDavError& error) {
        if (error.Kind() != ECalDavError::TKind::Status &&
            error.Kind() != ECalDavError::TKind::BadReply)
            throw;
    }
    return std::nullopt;
}

// The calendar home that the description leads to, through the principal
// when it names no home itself.
std::optional<QUrl> HomeOf(TCalDavClient& client, const TDavResponse& described, TDiscovery& found)
{
    if (described.Properties.CalendarHomeSet)
        return described.Properties.CalendarHomeSet;
    if (!described.Properties.CurrentUserPrincipal ||
        !MayAsk(client, *described.Properties.CurrentUserPrincipal, found))
        return std::nullopt;
    QUrl answered;
    const std::optional<TDavResponse> principal =
        Describe(client, *described.Properties.CurrentUserPrincipal, answered);
    return principal ? principal->Properties.CalendarHomeSet : std::nullopt;
}

QList<TTaskList> ListsOfHome(TCalDavClient& client, const QUrl& home)
{
    QUrl answered;
    const TMultistatus reply = client.FindProperties(home, 1, &answered);
    QList<TTaskList> lists;
    for (const TDavResponse& response : reply.Responses) {
        if (response.Properties.IsCalendar && TakesTasks(response.Properties) &&
            SameOrigin(response.Href, answered))
            lists << TTaskList{response.Href, NameOf(response)};
    }
    return lists;
}

} // namespace

bool TakesTasks(const TDavProperties& properties)
{
    return !properties.Components ||
           properties.Components->contains(QStringLiteral("VTODO"), Qt::CaseInsensitive);
}

TDiscovery DiscoverTaskLists(TCalDavClient& client, const QUrl& address)
{
    TDiscovery found;
    QUrl ownUrl;
    const std::optional<TDavResponse> own = Describe(client, address, ownUrl);
    if (own && own->Properties.IsCalendar) {
        if (TakesTasks(own->Properties))
            found.Lists << TTaskList{own->Href, NameOf(*own)};
        return found;
    }
    std::optional<QUrl> home = own ? HomeOf(client, *own, found) : std::nullopt;
    if (!home && found.OtherServer.isEmpty()) {
        QUrl wellKnown = ownUrl.isValid() ? ownUrl : address;
        wellKnown.setPath(QStringLiteral("/.well-known/caldav"));
        wellKnown.setQuery(QString());
        wellKnown.setFragment(QString());
        QUrl answered;
        if (const std::optional<TDavResponse> described = Describe(client, wellKnown, answered))
            home = HomeOf(client, *described, found);
    }
    if (home) {
        if (MayAsk(client, *home, found))
            found.Lists = ListsOfHome(client, *home);
    } else if (found.OtherServer.isEmpty() && own && own->Properties.IsCollection) {
        // A home given directly describes itself like any collection: its
        // calendars are its children.
        found.Lists = ListsOfHome(client, ownUrl);
    }
    return found;
}
