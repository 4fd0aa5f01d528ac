#pragma once

#include "ScopedEnv.h"

#include <QString>
#include <QTemporaryDir>

// Points APPDATA, and the session's configuration folder XDG_CONFIG_HOME,
// at a fresh temporary folder for the lifetime of the object, so a test's
// per-user files are its own and are removed afterwards.
class TempAppData final
{
public:
    TempAppData();
    TempAppData(const TempAppData&) = delete;
    TempAppData& operator=(const TempAppData&) = delete;

    // The APPDATA root (the per-user folder is this + "/Notavo/").
    QString Root() const { return FDir.path(); }
    // The per-user folder, with a trailing separator.
    QString UserFolder() const { return FDir.path() + QStringLiteral("/Notavo/"); }
    // XDG_CONFIG_HOME, with a trailing separator.
    QString ConfigFolder() const { return FDir.path() + QStringLiteral("/config/"); }

private:
    QTemporaryDir FDir;
    TScopedEnv FAppData;
    TScopedEnv FConfigHome;
};
