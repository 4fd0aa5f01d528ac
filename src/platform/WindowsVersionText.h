#pragma once

#include <QString>

namespace Platform {

// The values of the Windows version key ("SOFTWARE\Microsoft\Windows
// NT\CurrentVersion") as text, empty when a value is missing; "UBR", a DWORD,
// as its decimal number.
struct TWindowsVersionValues
{
    QString ProductName;
    QString CurrentBuild;
    QString DisplayVersion;
    QString ReleaseId;
    QString UBR;
};

// "CurrentBuild" as a number; 0 when it is empty or not a number.
int WindowsBuildNumber(const TWindowsVersionValues& values);
// The product name, "Windows" when missing; a "Windows 10" product from build
// 22000 on is Windows 11.
QString WindowsProductText(const TWindowsVersionValues& values);
// "23H2 (build 22631.4460)", or whichever of its two parts is known.
QString WindowsVersionText(const TWindowsVersionValues& values);

} // namespace Platform
