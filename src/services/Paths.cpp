/*
 * Builds full paths, with "/" between their parts, for files beside the program and files of the
 * user. UserDataPath starts from the folder UserRoot picks and has the "Notavo" folder made before
 * it returns; with no such root it falls back on ProgramPath.
 */
#include "services/Paths.h"

#include "platform/ExecutablePath.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString WithSeparator(QString folder)
{
    // A root may end in either separator, as APPDATA is taken as it stands; no second one is
    // added.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('/');
    return folder;
}

QString Normalised(const QString& name)
{
    QString result = name;
    return result.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// APPDATA when set (tests and portable set-ups point it anywhere), else the
// XDG data folder; empty when none applies.
QString UserRoot()
{
    const QString appData = qEnvironmentVariable("APPDATA");
    if (!appData.isEmpty())
        return appData;
    const QString xdgData = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdgData.isEmpty())
        return xdgData;
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return WithSeparator(home) + QStringLiteral(".local/share");
    return QString();
}

} // namespace

QString ProgramPath(const QString& name)
{
    return WithSeparator(QFileInfo(Platform::ExecutablePath()).path()) + Normalised(name);
}

QString UserDataPath(const QString& name)
{
    const QString root = UserRoot();
    if (root.isEmpty())
        return ProgramPath(name);
    const QString result = WithSeparator(root) + QStringLiteral("Notavo/") + Normalised(name);
    // The name may hold folders: "a\b.txt" has become "a/b.txt", and the part up to the last "/"
    // includes "a/". The file itself is not created.
    Platform::MakeOwnerOnlyFolder(result.left(result.lastIndexOf(QLatin1Char('/')) + 1));
    return result;
}

bool HasDrivePart(const QString& path)
{
    return QDir::isAbsolutePath(Normalised(path));
}
