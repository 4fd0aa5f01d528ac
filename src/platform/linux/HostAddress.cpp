/*
 * Tells whether a text is a numeric loopback address. No name is looked up, so "localhost" gives
 * false. Square brackets are removed and admit IPv6 only.
 */
#include "platform/HostAddress.h"

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>

namespace Platform {

bool IsLoopbackAddress(const QString& text)
{
    const bool bracketed = text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'));
    const QByteArray address = (bracketed ? text.mid(1, text.size() - 2) : text).toLatin1();
    // inet_pton stops at a null character and would ignore whatever follows it.
    if (address.contains('\0'))
        return false;
    in_addr v4{};
    if (!bracketed && ::inet_pton(AF_INET, address.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, address.constData(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace Platform
