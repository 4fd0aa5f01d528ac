/*
 * Hands files and web addresses to Qt's desktop services, or to one replaceable function when that
 * is set.
 */
#include "platform/OpenDocument.h"

#include <QDesktopServices>
#include <QUrl>

namespace Platform {

namespace {

std::function<void(const QString&)>& TestOpener()
{
    // Made at the first call, so it is ready whatever the order of static initialisation
    // elsewhere.
    static std::function<void(const QString&)> opener;
    return opener;
}

} // namespace

bool OpenDocument(const QString& path)
{
    if (!TestOpener())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    TestOpener()(path);
    return true;
}

void OpenWebPage(const QString& address)
{
    if (TestOpener())
        TestOpener()(address);
    else
        QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

void SetDocumentOpenerForTests(std::function<void(const QString&)> opener)
{
    TestOpener() = std::move(opener);
}

} // namespace Platform
