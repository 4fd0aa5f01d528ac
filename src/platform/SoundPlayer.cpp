#include "platform/SoundPlayer.h"

#include "platform/ProgramModule.h"

namespace Platform {

namespace {

std::function<void(const QString&)>& TestPlayer()
{
    static std::function<void(const QString&)> player;
    return player;
}

} // namespace

void PlaySoundFile(const QString& path)
{
    if (TestPlayer()) {
        TestPlayer()(path);
        return;
    }
    // The player is the module libnotavo_sound.so (SoundModule.cpp); without
    // it the program stays silent.
    using TPlay = void (*)(const QString&);
    static const auto play =
        reinterpret_cast<TPlay>(ProgramModuleEntry("libnotavo_sound.so", "NotavoPlaySound"));
    if (play != nullptr)
        play(path);
}

void SetSoundPlayerForTests(std::function<void(const QString&)> player)
{
    TestPlayer() = std::move(player);
}

} // namespace Platform
