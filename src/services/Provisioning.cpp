#include "services/Provisioning.h"

#include "platform/PrivateFiles.h"
#include "services/Journal.h"
#include "services/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// The copy belongs to the user alone: whatever the shipped file's mode (an
// install owned by root is often read-only for all), only its owner may read
// and write it.
bool CopyKeepingTime(const QString& source, const QString& target)
{
    if (!QFile::copy(source, target))
        return false;
    QFile copied(target);
    const QDateTime modified = QFileInfo(source).lastModified();
    return copied.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           copied.open(QIODevice::ReadWrite) &&
           copied.setFileTime(modified, QFileDevice::FileModificationTime);
}

// Folders and files that an older version left readable by others lose the
// permissions of the group and of others; links are not followed.
void KeepFolderToOwner(const QString& root)
{
    Platform::KeepToOwner(root);
    QDirIterator entries(root,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        Platform::KeepToOwner(entries.next());
}

} // namespace

void CopyIfMissing(const QString& programRoot, const QString& userRoot, const QString& name)
{
    const QString source = programRoot + name;
    const QString target = userRoot + name;
    Platform::MakeOwnerOnlyFolder(QFileInfo(target).path());
    if (!QFileInfo(source).isFile() || QFileInfo::exists(target))
        return;
    if (CopyKeepingTime(source, target))
        WriteJournal(QStringLiteral("Données : copié ") + source + QStringLiteral(" -> ") + target);
    else
        WriteJournal(QStringLiteral("Données : copie impossible de ") + source);
}

void ProvisionFolder(const QString& programRoot, const QString& userRoot)
{
    const QString programCanonical = QFileInfo(programRoot).canonicalFilePath();
    if (!programCanonical.isEmpty() && programCanonical == QFileInfo(userRoot).canonicalFilePath())
        return;
    KeepFolderToOwner(userRoot);
    CopyIfMissing(programRoot, userRoot, QStringLiteral("config.ini"));
    CopyIfMissing(programRoot, userRoot, QStringLiteral("data/liste.db"));
    const QDir backgrounds(programRoot + QStringLiteral("backgrounds"));
    const QStringList files =
        backgrounds.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& file : files)
        CopyIfMissing(programRoot, userRoot, QStringLiteral("backgrounds/") + file);
}

void ProvisionUserData()
{
    ProvisionFolder(ProgramPath(), UserDataPath());
}
