#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// The value of a key of an os-release file ("KEY=value" lines, values in
// shell quoting); empty when the key is absent.
QString OsReleaseValue(const QByteArray& content, const QString& key);

} // namespace Platform
