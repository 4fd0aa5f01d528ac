#pragma once

#include <QByteArrayView>
#include <QString>

// The version file the vendor's server publishes: lines "name=value" separated
// by CR LF, LF or CR. A name matches a key without regard to letter case and
// with nothing around it; the value is the rest of the line without leading
// and trailing blanks and control characters; the first line of a name counts.
//
// Fills version and page from the keys "version" and "page" (empty when
// absent) and returns true exactly when "produit" is "notavo" in any letter
// case, the version is not empty and the page begins with "https://".
// A pure function of the bytes it is given.
bool ParseVersionFile(QByteArrayView text, QString& version, QString& page);
