#pragma once

#include "PoCatalogue.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

// Reads the entries of PO text (UTF-8) into a table keyed by the lower-case
// identifiers of their reference comments. Keeps only entries that translate
// something: not the header, not fuzzy, with a non-empty translation; the
// translation of a plural entry is its first form. An identifier named by
// several entries keeps the first one's translation. A malformed entry (an
// unterminated or badly escaped string, a stray line, a second msgstr) and an
// entry holding a NUL character are skipped; text that is not PO at all gives
// an empty table.
QHash<QString, TPoEntry> ParsePo(QByteArrayView content);
