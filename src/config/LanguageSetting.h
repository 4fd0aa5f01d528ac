#pragma once

#include "config/IniFileError.h"

#include <QString>

// The interface language code stored as "Langue" in config.ini at iniPath;
// empty when the file or the key is missing.
QString ReadLanguage(const QString& iniPath);

// Stores the code as "Langue", keeping the rest of the file. Throws
// EIniFileError when the file cannot be written.
void WriteLanguage(const QString& iniPath, const QString& code);
