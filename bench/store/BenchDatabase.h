#pragma once

#include <QString>
#include <QTemporaryDir>

struct sqlite3;

// A task database in a temporary folder beside the build, so that every
// benchmark of a run writes to the same disk.
class TBenchDatabase final
{
public:
    // An upgraded table liste with count tasks of ordinary size.
    explicit TBenchDatabase(int count = 0);

    QString Path() const { return FDir.filePath(QStringLiteral("liste.db")); }

private:
    QTemporaryDir FDir;
};

// A raw connection for the floors measured beside the repository, opened in
// the repository's threading mode.
class TRawDatabase final
{
public:
    explicit TRawDatabase(const QString& path);
    ~TRawDatabase();
    TRawDatabase(const TRawDatabase&) = delete;
    TRawDatabase& operator=(const TRawDatabase&) = delete;

    sqlite3* Handle() const { return FDb; }
    void Exec(const char* sql) const;

private:
    sqlite3* FDb = nullptr;
};
