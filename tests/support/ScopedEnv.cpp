/*
 * Saves the variable before setting it; a separate flag tells a variable set to empty from an
 * unset one.
 */
#include "ScopedEnv.h"

#include <QtGlobal>

// Keeps the pointer and not a copy of the name, so the text must outlive the object.
TScopedEnv::TScopedEnv(const char* name, const QByteArray& value)
    : FName(name), FPrevious(qgetenv(name)), FHadPrevious(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value);
}

TScopedEnv::~TScopedEnv()
{
    if (FHadPrevious)
        qputenv(FName, FPrevious);
    else
        qunsetenv(FName);
}
