/*
 * Finds the running program's file by resolving the kernel's link to it; empty if that path does
 * not exist.
 */
#include "platform/ExecutablePath.h"

#include <QFileInfo>

namespace Platform {

QString ExecutablePath()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace Platform
