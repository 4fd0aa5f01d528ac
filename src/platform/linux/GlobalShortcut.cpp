// The global shortcut on X11: a passive grab of the key on the root window.

#include "platform/GlobalShortcut.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <utility>
#include <xcb/xcb.h>

namespace Platform {

namespace {

// Key symbols of the keys that are not printable characters.
constexpr std::array<std::pair<int, quint32>, 19> kSpecialKeys{{
    {Qt::Key_Space, 0x0020},  {Qt::Key_Return, 0xff0d}, {Qt::Key_Enter, 0xff8d},
    {Qt::Key_Escape, 0xff1b}, {Qt::Key_Tab, 0xff09},    {Qt::Key_Backspace, 0xff08},
    {Qt::Key_Insert, 0xff63}, {Qt::Key_Delete, 0xffff}, {Qt::Key_Home, 0xff50},
    {Qt::Key_End, 0xff57},    {Qt::Key_PageUp, 0xff55}, {Qt::Key_PageDown, 0xff56},
    {Qt::Key_Left, 0xff51},   {Qt::Key_Up, 0xff52},     {Qt::Key_Right, 0xff53},
    {Qt::Key_Down, 0xff54},   {Qt::Key_Print, 0xff61},  {Qt::Key_Pause, 0xff13},
    {Qt::Key_Menu, 0xff67},
}};

// Caps Lock and Num Lock must not keep the shortcut from working, so the key
// is grabbed with each of their states.
constexpr std::array<quint16, 4> kLockStates{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                             XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// The first key code whose unshifted or shifted symbol is keySym; 0 if none.
xcb_keycode_t KeyCodeOf(xcb_connection_t* connection, quint32 keySym)
{
    // The reply holds one row of symbols for each key code from the lowest to the highest. With
    // codes 8 to 255, count is 248, which still fits the request's 8 bits.
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, quint8(count)),
        nullptr);
    if (mapping == nullptr)
        return 0;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    const int perCode = mapping->keysyms_per_keycode;
    xcb_keycode_t found = 0;
    for (int code = 0; code < count && found == 0; ++code) {
        // Column 0 is the unshifted symbol and column 1 the shifted one; further columns belong to
        // other layouts or levels and are not searched.
        for (int column = 0; column < std::min(perCode, 2); ++column) {
            if (symbols[code * perCode + column] == keySym)
                found = xcb_keycode_t(setup->min_keycode + code);
        }
    }
    // The symbols lie inside the reply, so it is freed only after the search.
    std::free(mapping);
    return found;
}

} // namespace

// Translates Qt's key and modifiers to a key symbol and an X11 modifier mask. Ctrl+Alt+N gives
// 0x6e ("n") with the Control and Mod1 bits. A key covered by neither the ranges nor the table
// keeps symbol 0, which Grab reports as UnknownKey.
TX11Key X11KeyOf(QKeyCombination combination)
{
    const int key = combination.key();
    quint32 keySym = 0;
    // Qt numbers letters by their capitals, while the unshifted symbol of a letter key is the
    // small one.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        keySym = quint32(key - Qt::Key_A + 'a');
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        keySym = quint32(0xffbe + key - Qt::Key_F1);
    else if (key > Qt::Key_Space && key <= Qt::Key_AsciiTilde)
        keySym = quint32(key);
    for (const auto& [qtKey, symbol] : kSpecialKeys) {
        if (key == qtKey)
            keySym = symbol;
    }
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    quint16 mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier))
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers.testFlag(Qt::AltModifier))
        mask |= XCB_MOD_MASK_1;
    // Mod4 is where X11 keyboards customarily have the Super key.
    if (modifiers.testFlag(Qt::MetaModifier))
        mask |= XCB_MOD_MASK_4;
    return {keySym, mask};
}

// The grabbed key, and the filter that sees its presses before Qt does.
class TGlobalShortcut::TGrab final : public QAbstractNativeEventFilter
{
public:
    // Only stores the values; nothing is grabbed until Take.
    TGrab(TGlobalShortcut& owner, xcb_connection_t* connection, xcb_window_t root,
          xcb_keycode_t keyCode, quint16 modifiers)
        : FOwner(owner), FConnection(connection), FRoot(root), FKeyCode(keyCode),
          FModifiers(modifiers)
    {
    }
    ~TGrab() override
    {
        // Releases all four lock states, even after a Take that got only some of them: the server
        // ignores an ungrab of what this client does not hold.
        for (const quint16 lock : kLockStates)
            xcb_ungrab_key(FConnection, FKeyCode, FRoot, FModifiers | lock);
        xcb_flush(FConnection);
    }
    TGrab(const TGrab&) = delete;
    TGrab& operator=(const TGrab&) = delete;

    // False when another program holds the key with one of the lock states.
    bool Take()
    {
        bool taken = true;
        for (const quint16 lock : kLockStates) {
            // The checked request waits for the server's verdict, so a refusal shows up here and
            // not later as a stray error in Qt's event loop. The loop goes on after a refusal, and
            // the destructor gives back what was granted.
            xcb_generic_error_t* error = xcb_request_check(
                FConnection,
                xcb_grab_key_checked(FConnection, 1, FRoot, FModifiers | lock, FKeyCode,
                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
            if (error != nullptr) {
                taken = false;
                std::free(error);
            }
        }
        return taken;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Qt names the kind of native event; the casts below hold only for this one.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client and is not part of the type.
        if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
            return false;
        const auto* press = static_cast<const xcb_key_press_event_t*>(message);
        // Drops the lock bits that Take added: Ctrl with Num Lock on arrives as 0x14 and is
        // compared as 0x04.
        const quint16 state = press->state & ~(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2);
        if (press->detail != FKeyCode || state != FModifiers)
            return false;
        Q_EMIT FOwner.Activated();
        // True stops the event here, so Qt does not handle the key press as well.
        return true;
    }

private:
    // The owner holds this object through FGrab, so the reference stays valid as long as the grab
    // lives.
    TGlobalShortcut& FOwner;
    // Belongs to Qt; used here but not closed.
    xcb_connection_t* FConnection;
    xcb_window_t FRoot;
    // A key code, not a symbol, since both the grab request and the press event carry codes.
    xcb_keycode_t FKeyCode;
    quint16 FModifiers;
};

TGlobalShortcut::TGlobalShortcut(QObject* parent) : QObject(parent) {}

TGlobalShortcut::~TGlobalShortcut()
{
    // The filter is taken out while the grab still exists; FGrab's own destruction then releases
    // the key.
    if (FGrab)
        QCoreApplication::instance()->removeNativeEventFilter(FGrab.get());
}

TGlobalShortcut::TResult TGlobalShortcut::Grab(QKeyCombination combination)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return TResult::Unsupported;
    xcb_connection_t* connection = x11->connection();
    const TX11Key key = X11KeyOf(combination);
    // Symbol 0 must not be looked up: it also fills the empty columns of the keyboard mapping, so
    // the search would return some unrelated key.
    const xcb_keycode_t keyCode = key.KeySym != 0 ? KeyCodeOf(connection, key.KeySym) : 0;
    if (keyCode == 0)
        return TResult::UnknownKey;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    auto grab = std::make_unique<TGrab>(*this, connection, root, keyCode, key.Modifiers);
    // Returning here destroys the new grab, which releases the lock states it did get. FGrab is
    // not touched.
    if (!grab->Take())
        return TResult::Taken;
    if (FGrab)
        QCoreApplication::instance()->removeNativeEventFilter(FGrab.get());
    FGrab = std::move(grab);
    QCoreApplication::instance()->installNativeEventFilter(FGrab.get());
    return TResult::Grabbed;
}

} // namespace Platform
