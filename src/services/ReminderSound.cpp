/*
 * Plays the reminder sound from the program folder, provided the path names an existing file.
 */
#include "services/ReminderSound.h"

#include "platform/SoundPlayer.h"
#include "services/Paths.h"

#include <QFileInfo>

void PlayReminderSound()
{
    const QString path = ProgramPath(QStringLiteral("sounds/echeance.wav"));
    if (QFileInfo(path).isFile())
        Platform::PlaySoundFile(path);
}
