#pragma once

#include <QString>

namespace Platform {

// True for a loopback address written as an IP address: IPv4 127.0.0.0/8 in
// dotted form, or IPv6 ::1 in any of its forms, with or without the brackets
// of a URL. A host name, "localhost" included, is not an address.
bool IsLoopbackAddress(const QString& text);

} // namespace Platform
