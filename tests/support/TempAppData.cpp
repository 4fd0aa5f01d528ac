/*
 * Relies on the order of the members: the folder exists before the variables that point into it,
 * and goes after they are restored.
 */
#include "TempAppData.h"

TempAppData::TempAppData()
    : FAppData("APPDATA", FDir.path().toUtf8()),
      FConfigHome("XDG_CONFIG_HOME", (FDir.path() + QStringLiteral("/config")).toUtf8())
{
}
