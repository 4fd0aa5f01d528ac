#pragma once

#include <QByteArray>

// Sets an environment variable for the lifetime of the object and puts the
// previous state (value, or unset) back afterwards.
class TScopedEnv final
{
public:
    TScopedEnv(const char* name, const QByteArray& value);
    ~TScopedEnv();
    TScopedEnv(const TScopedEnv&) = delete;
    TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
    const char* FName;
    QByteArray FPrevious;
    bool FHadPrevious;
};
