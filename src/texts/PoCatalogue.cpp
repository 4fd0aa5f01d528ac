#include "PoCatalogue.h"

#include "PoParser.h"

#include <QFile>
#include <algorithm>

TPoCatalogue TPoCatalogue::FromFile(const QString& path, bool* refused)
{
    if (refused)
        *refused = false;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    // A file is read up to its size and one byte more (to see one over the
    // limit): asking for the limit at once would allocate that much first.
    const qint64 wanted = file.isSequential() ? MaxBytes : std::min(file.size(), MaxBytes);
    const QByteArray content = file.read(wanted + 1);
    if (content.size() > MaxBytes) {
        if (refused)
            *refused = true;
        return {};
    }
    return FromContent(content);
}

TPoCatalogue TPoCatalogue::FromContent(QByteArrayView content)
{
    TPoCatalogue catalogue;
    catalogue.FEntries = ParsePo(content);
    return catalogue;
}

const TPoEntry* TPoCatalogue::Find(const QString& identifier) const
{
    const auto found = FEntries.constFind(identifier.toLower());
    return found == FEntries.constEnd() ? nullptr : &found.value();
}
