#pragma once

#include <QString>

// The program's version as the build defines it ("1.0.0.18").
inline QString GetAppVersion()
{
    return QStringLiteral(NOTAVO_FILE_VERSION);
}
