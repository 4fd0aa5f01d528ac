#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

// The Exec value that runs the program at path with no arguments: the path
// in double quotes, escaped as desktop entries require (quoting, "%%" for a
// percent sign, then the escapes of a string value).
QString DesktopExecValue(const QString& path);

// A complete autostart entry ("[Desktop Entry]", Type, Name, Exec).
QByteArray AutostartEntryText(const QString& executable);

// True when the entry's "[Desktop Entry]" group switches it off the way a
// desktop does: Hidden=true, X-GNOME-Autostart-enabled=false or
// X-MATE-Autostart-enabled=false (booleans also written 1 and 0, as the
// desktops' own readers accept).
bool IsSwitchedOffEntry(const QByteArray& content);

} // namespace Platform
