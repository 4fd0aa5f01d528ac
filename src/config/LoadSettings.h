#pragma once

#include "config/ConvertError.h"
#include "config/IniFileError.h"
#include "config/Settings.h"

#include <QString>
#include <exception>
#include <functional>

// Reads every setting of config.ini at iniPath into Params and ScreenEdge,
// repairs damaged values and writes the normalised texts back (Langue and
// bgimage are read only). ConfirmDelete is set, FirstHelp keeps the value read
// while the file gets "firsthelp=false".
//
// A colour text that is neither a name nor a number is handed to reportError
// (an EConvertError; an empty function ignores it) and that key takes its
// default; loading goes on. A file that cannot be read or written raises
// EIniFileError; Params and ScreenEdge are filled before the file is written,
// in one save.
void LoadSettings(const QString& iniPath,
                  const std::function<void(const std::exception&)>& reportError);

// The settings of config.ini as LoadSettings reads them, for a reader that
// must not change the file: nothing is written, a damaged colour silently
// takes its default. Throws EIniFileError when the file cannot be read.
TParams ReadSettings(const QString& iniPath);
