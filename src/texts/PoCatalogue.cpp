#include "PoCatalogue.h"

#include "PoParser.h"

#include <QFile>

namespace {

// Catalogues are a few kilobytes; anything far larger is not one, and reading
// is bounded so that a device or a huge file cannot exhaust memory.
constexpr qint64 MaxCatalogueBytes = 16 * 1024 * 1024;

} // namespace

TPoCatalogue TPoCatalogue::FromFile(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.read(MaxCatalogueBytes + 1);
    if (content.size() > MaxCatalogueBytes)
        return {};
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
