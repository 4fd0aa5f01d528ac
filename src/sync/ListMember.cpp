/*
 * Tells by address alone, with no request made, whether an item lies directly inside a list.
 * Scheme, host and port are compared first; then both paths are normalised and the item's folder
 * must equal the list's.
 */
#include "sync/ListMember.h"

namespace {

QString Decoded(const QString& path)
{
    return QUrl::fromPercentEncoding(path.toUtf8());
}

// The path with "%2e" read as ".", its dot segments resolved; still encoded
// otherwise, so that an encoded "/" stays inside its segment.
QString NormalPath(const QUrl& url)
{
    QString path = url.path(QUrl::FullyEncoded);
    path.replace(QLatin1String("%2e"), QLatin1String("."), Qt::CaseInsensitive);
    QUrl reference;
    reference.setPath(path, QUrl::TolerantMode);
    return QUrl(QStringLiteral("http://host/")).resolved(reference).path(QUrl::FullyEncoded);
}

} // namespace

bool IsListMember(const QUrl& item, const QUrl& list)
{
    const int defaultPort = list.scheme() == QLatin1String("https") ? 443 : 80;
    if (item.scheme() != list.scheme() || item.host() != list.host() ||
        item.port(defaultPort) != list.port(defaultPort) || item.hasQuery() || item.hasFragment())
        return false;
    QString folder = NormalPath(list);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString path = NormalPath(item);
    // For "/cal/a.ics" the last slash is at 4, so "/cal/" is compared and "a.ics" is the name; a
    // path ending in a slash has no name and fails.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash + 1 < path.size() && Decoded(path.left(slash + 1)) == Decoded(folder);
}
