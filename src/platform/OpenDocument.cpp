#include "platform/OpenDocument.h"

#include <QDesktopServices>
#include <QUrl>

namespace Platform {

namespace {

std::function<void(const QString&)>& TestOpener()
{
    static std::function<void(const QString&)> opener;
    return opener;
}

} // namespace

void OpenDocument(const QString& path)
{
    if (TestOpener())
        TestOpener()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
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
