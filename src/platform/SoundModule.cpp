// The module libnotavo_sound.so: the player of Qt Multimedia, whose back end
// and audio libraries are loaded at the first sound instead of at every start.

#include <QCoreApplication>
#include <QSoundEffect>
#include <QUrl>

extern "C" void NotavoPlaySound(const QString& path)
{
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
