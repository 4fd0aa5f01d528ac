#pragma once

#include <QPoint>
#include <optional>

class QWindow;

namespace Platform {

// Where the display server has put the window's top-left corner, in the
// application's coordinates. Nothing when the window system cannot tell
// (no native window yet, or a platform without global positions).
std::optional<QPoint> WindowOrigin(const QWindow& window);

} // namespace Platform
