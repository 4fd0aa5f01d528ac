#pragma once

#include <QtGlobal>

// Bounds on what a file from outside may bring in: an imported or restored
// file is refused whole beyond them, with a message that names the bound.
namespace TaskLimits {

// The largest file that an import reads.
inline constexpr qint64 kMaxImportFileBytes = qint64(64) << 20;

// The largest task text or note, in UTF-8 bytes. A user types far less; a
// larger one comes from a damaged or hostile file, and would be copied into
// every snapshot.
inline constexpr qint64 kMaxFieldBytes = qint64(1) << 20;

}
