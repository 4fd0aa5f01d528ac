#include "TempAppData.h"

#include <cstdlib>

TempAppData::TempAppData() : FHadPrevious(qEnvironmentVariableIsSet("APPDATA"))
{
    FPrevious = qgetenv("APPDATA");
    qputenv("APPDATA", FDir.path().toUtf8());
}

TempAppData::~TempAppData()
{
    if (FHadPrevious)
        qputenv("APPDATA", FPrevious);
    else
        qunsetenv("APPDATA");
}
