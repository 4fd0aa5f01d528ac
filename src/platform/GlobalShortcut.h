#pragma once

#include <QKeyCombination>
#include <QObject>
#include <memory>

namespace Platform {

// One key combination grabbed for the whole desktop: pressed while any
// application has the focus, it emits Activated. Released with the object.
class TGlobalShortcut final : public QObject
{
    Q_OBJECT

public:
    enum class TResult
    {
        Grabbed,
        // The display offers no global grab (not X11).
        Unsupported,
        // No key of the keyboard gives this combination.
        UnknownKey,
        // Another program holds the combination already.
        Taken
    };

    explicit TGlobalShortcut(QObject* parent = nullptr);
    ~TGlobalShortcut() override;

    TResult Grab(QKeyCombination combination);

Q_SIGNALS:
    void Activated();

private:
    class TGrab;
    std::unique_ptr<TGrab> FGrab;
};

// The X11 key symbol and modifier mask of a Qt key combination; KeySym 0 for
// a key that has no symbol here.
struct TX11Key
{
    quint32 KeySym;
    quint16 Modifiers;
};
TX11Key X11KeyOf(QKeyCombination combination);

} // namespace Platform
