/*
 * Climbs from the executable's folder through "notavo" and "lib" to the prefix, then looks for the
 * launcher there. Each cdUp in the condition moves the folder, so the order of the tests matters.
 */
#include "platform/linux/InstalledLauncher.h"

#include <QDir>
#include <QFileInfo>

namespace Platform {

QString InstalledLauncherFor(const QString& executable)
{
    const QFileInfo program(executable);
    QDir folder = program.absoluteDir();
    if (folder.dirName() != u"notavo" || !folder.cdUp() || folder.dirName() != u"lib" ||
        !folder.cdUp())
        return executable;
    const QString launcher = folder.absoluteFilePath(QStringLiteral("bin/notavo"));
    const QString target = QFileInfo(launcher).canonicalFilePath();
    // The resolved path is empty when the launcher is missing, and differs when it leads to
    // another copy.
    if (target.isEmpty() || target != program.canonicalFilePath())
        return executable;
    return launcher;
}

} // namespace Platform
