#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

// One usable entry of a catalogue: the English text it was written for and
// its translation (never empty).
struct TPoEntry
{
    QString Original;
    QString Translation;
};

// A GNU gettext PO catalogue, indexed by the identifiers named in the
// entries' reference comments ("#: urec.tradsytem"). Only entries that carry
// a translation are kept: the header, fuzzy entries and entries with an empty
// translation are left out, so their texts stay English. Reading never
// throws: an unreadable file, or one that is not a catalogue, gives an empty
// catalogue, and a malformed entry is skipped.
class TPoCatalogue final
{
public:
    TPoCatalogue() = default;

    // Catalogues are some tens of kilobytes; a file larger than this is
    // refused unread, so that a huge file cannot freeze the start or exhaust
    // memory.
    static constexpr qint64 MaxBytes = 2 * 1024 * 1024;

    // The catalogue in the file at path. A file over MaxBytes gives an empty
    // catalogue and sets refused (when given).
    static TPoCatalogue FromFile(const QString& path, bool* refused = nullptr);
    static TPoCatalogue FromContent(QByteArrayView content);

    // The entry that refers to identifier (compared in lower case), or nullptr.
    const TPoEntry* Find(const QString& identifier) const;
    bool IsEmpty() const { return FEntries.isEmpty(); }

private:
    QHash<QString, TPoEntry> FEntries;
};
