#pragma once

#include "store/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// Helpers that the text formats share.

// The text of a UTF-8 file, decoded in one pass, a leading byte-order mark
// dropped (one that starts a later line is text); throws EExchangeError
// naming the first line that is not UTF-8.
QString Utf8Document(const QByteArray& data);

// The lines of a UTF-8 file (as Utf8Document, the "\r" of "\r\n" dropped).
QStringList Utf8Lines(const QByteArray& data);

// Throws EExchangeError at line when a text or note read is longer than a
// task may hold (TaskLimits::kMaxFieldBytes).
void CheckFieldSize(QStringView value, int line);

// The text of UTF-8 bytes with a U+FEFF at its start kept: QString::fromUtf8
// would take it for a byte-order mark and drop it.
QString Utf8Text(QByteArrayView bytes);

// "YYYY-MM-DD" of a day, "YYYY-MM-DDTHH:MM:SS" of a moment in local time;
// empty for a missing value (0 or below).
QString IsoDay(TDateTime value);
QString IsoMoment(TDateTime value);
// The value of such a text; none when the text is not one.
std::optional<TDateTime> DayOfIso(QStringView text);
std::optional<TDateTime> MomentOfIso(QStringView text);

// The stamps as a file can hold them: to the whole second.
TDateTime WholeSecond(TDateTime value);
