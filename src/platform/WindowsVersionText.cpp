/*
 * Turns the registry texts it is given into a product name and a version line. The build counts as
 * a number for the name and as plain text for the version.
 */
#include "platform/WindowsVersionText.h"

namespace Platform {

namespace {

constexpr int FirstWindows11Build = 22000;

} // namespace

int WindowsBuildNumber(const TWindowsVersionValues& values)
{
    bool ok = false;
    const int build = values.CurrentBuild.trimmed().toInt(&ok);
    return ok ? build : 0;
}

QString WindowsProductText(const TWindowsVersionValues& values)
{
    QString product = values.ProductName;
    if (product.isEmpty())
        return QStringLiteral("Windows");
    const QString windows10 = QStringLiteral("Windows 10");
    // Build 22631 turns "Windows 10 Pro" into "Windows 11 Pro"; 19045, or a build that is no
    // number (taken as 0), leaves it.
    if (WindowsBuildNumber(values) >= FirstWindows11Build && product.startsWith(windows10))
        product.replace(0, windows10.size(), QStringLiteral("Windows 11"));
    return product;
}

QString WindowsVersionText(const TWindowsVersionValues& values)
{
    const QString display =
        values.DisplayVersion.isEmpty() ? values.ReleaseId : values.DisplayVersion;
    QString build = values.CurrentBuild;
    if (!build.isEmpty()) {
        if (!values.UBR.isEmpty())
            build += QLatin1Char('.') + values.UBR;
        build = QStringLiteral("build ") + build;
    }
    if (!display.isEmpty() && !build.isEmpty())
        return display + QStringLiteral(" (") + build + QLatin1Char(')');
    // At most one of the two is filled here, so no separator is needed.
    return display + build;
}

} // namespace Platform
