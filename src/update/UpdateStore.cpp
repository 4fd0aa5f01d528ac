/*
 * Reads and writes the update check's texts through a QSettings object opened anew for each call.
 */
#include "update/UpdateStore.h"

#include <QSettings>

namespace {

QSettings UpdateStore()
{
    return QSettings(QStringLiteral("Corvande"), QStringLiteral("Notavo"));
}

QString KeyOf(QLatin1StringView name)
{
    // QSettings takes the part before the slash as a group.
    return QStringLiteral("MiseAJour/") + name;
}

} // namespace

QString ReadUpdateValue(QLatin1StringView name)
{
    return UpdateStore().value(KeyOf(name)).toString();
}

void WriteUpdateValue(QLatin1StringView name, const QString& value)
{
    QSettings store = UpdateStore();
    store.setValue(KeyOf(name), value);
    // Writes the value out before returning.
    store.sync();
}

void IgnoreVersion(const QString& version)
{
    WriteUpdateValue(UpdateValue::VersionIgnoree, version);
}
