#include "platform/SoundPlayer.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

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
    // One player for the whole run; it loads and plays asynchronously.
    static QSoundEffect* player = [] {
        auto* effect = new QSoundEffect(QCoreApplication::instance());
        QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
            if (effect->status() == QSoundEffect::Ready)
                effect->play();
        });
        return effect;
    }();
    const QUrl url = QUrl::fromLocalFile(path);
    if (player->source() == url && player->status() == QSoundEffect::Ready)
        player->play();
    else
        player->setSource(url);
}

void SetSoundPlayerForTests(std::function<void(const QString&)> player)
{
    TestPlayer() = std::move(player);
}

} // namespace Platform
