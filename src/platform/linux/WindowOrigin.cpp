#include "platform/WindowOrigin.h"

#include <QGuiApplication>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace Platform {

std::optional<QPoint> WindowOrigin(const QWindow& window)
{
    // Other platforms (offscreen among them) may answer for X11 without an X
    // connection of their own.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr || window.handle() == nullptr)
        return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Asked of the server, not of Qt's copy: a window manager that refuses a
    // place need not tell the client where the window went.
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> origin(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!origin)
        return std::nullopt;
    const qreal ratio = window.devicePixelRatio();
    return QPoint(static_cast<int>(std::lround(origin->dst_x / ratio)),
                  static_cast<int>(std::lround(origin->dst_y / ratio)));
}

} // namespace Platform
