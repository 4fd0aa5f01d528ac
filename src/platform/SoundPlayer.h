#pragma once

#include <QString>
#include <functional>

namespace Platform {

// Starts playing a WAV file and returns at once; silence when the file or an
// audio device is missing. GUI thread only.
void PlaySoundFile(const QString& path);

// Tests replace the player to hear what would have been played; an empty
// function restores it.
void SetSoundPlayerForTests(std::function<void(const QString&)> player);

} // namespace Platform
