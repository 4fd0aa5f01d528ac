/*
 * Plays the reminder's sound file from the program's folder, or stays silent without it.
 */
#include "app/ReminderSound.h"

#include "app/Paths.h"
#include "platform/SoundPlayer.h"

#include <QFileInfo>

void PlayReminderSound()
{
    const QString path = ProgramPath(QStringLiteral("sounds/echeance.wav"));
    if (QFileInfo(path).isFile())
        Platform::PlaySoundFile(path);
}
