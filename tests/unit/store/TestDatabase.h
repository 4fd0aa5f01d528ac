#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

struct sqlite3;

// The seven columns that every task database has.
extern const char* const BaseSchemaSql;
// The table as the program leaves it after its upgrade.
extern const char* const CurrentSchemaSql;

// A raw connection to a database file, independent of the repository under test.
class TRawConnection final
{
public:
    explicit TRawConnection(const QString& path);
    ~TRawConnection();
    TRawConnection(const TRawConnection&) = delete;
    TRawConnection& operator=(const TRawConnection&) = delete;

    void Exec(const QString& sql) const;
    // The first column of the first row: null, qint64, double or QString.
    QVariant Value(const QString& sql) const;
    // The first column of every row.
    QVariantList Column(const QString& sql) const;

private:
    sqlite3* FDb = nullptr;
};

// A database file "liste.db" in a temporary folder, built and inspected with
// the raw SQLite C API.
class TTestDatabase final
{
public:
    // Creates the file from schemaSql; nullptr leaves no file.
    explicit TTestDatabase(const char* schemaSql = CurrentSchemaSql);

    QString Path() const { return FDir.filePath(QStringLiteral("liste.db")); }
    QString Folder() const { return FDir.path(); }

    void Exec(const QString& sql) const { TRawConnection(Path()).Exec(sql); }
    QVariant Value(const QString& sql) const { return TRawConnection(Path()).Value(sql); }
    QVariantList Column(const QString& sql) const { return TRawConnection(Path()).Column(sql); }
    // The columns of liste, in table order.
    QStringList ColumnNames() const;

    QByteArray Bytes() const;
    void SetBytes(const QByteArray& bytes) const;

private:
    QTemporaryDir FDir;
};
