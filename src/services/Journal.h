#pragma once

#include <QString>

// The journal file "Notavo.log" in the per-user folder: one time-stamped line
// per notable event, for support. Writing never disturbs the program.

// A journal larger than this is emptied before the next line.
inline constexpr qint64 kJournalSizeLimit = 204800;

// Appends one line; a line that cannot be written is dropped silently.
void WriteJournal(const QString& text);

// The line as written: local time stamp, two spaces, text, CR LF (UTF-8).
QByteArray JournalLine(const QString& text);
