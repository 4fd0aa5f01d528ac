#pragma once

#include <QString>
#include <QTemporaryDir>

// Points APPDATA at a fresh temporary folder for the lifetime of the object,
// so a test's per-user folder is its own and is removed afterwards.
class TempAppData final
{
public:
    TempAppData();
    ~TempAppData();
    TempAppData(const TempAppData&) = delete;
    TempAppData& operator=(const TempAppData&) = delete;

    // The APPDATA root (the per-user folder is this + "/Notavo/").
    QString Root() const { return FDir.path(); }
    // The per-user folder, with a trailing separator.
    QString UserFolder() const { return FDir.path() + QStringLiteral("/Notavo/"); }

private:
    QTemporaryDir FDir;
    QByteArray FPrevious;
    bool FHadPrevious;
};
