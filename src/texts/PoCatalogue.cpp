#include "PoCatalogue.h"

#include "PoParser.h"

#include <QFile>

TPoCatalogue TPoCatalogue::FromFile(const QString& path, bool* refused)
{
    if (refused)
        *refused = false;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.read(MaxBytes + 1);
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
