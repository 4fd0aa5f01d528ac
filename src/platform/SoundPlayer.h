#pragma once

#include <QString>

namespace Platform {

// Starts playing a WAV file and returns at once; silence when the file or an
// audio device is missing. GUI thread only.
void PlaySoundFile(const QString& path);

} // namespace Platform
