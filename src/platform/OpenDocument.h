#pragma once

#include <QString>
#include <functional>

namespace Platform {

// Opens a local file with the system's default handler; false when the
// system has none to start (no xdg-open). Whether the handler then shows the
// file is not known.
bool OpenDocument(const QString& path);

// Opens a web address in the default browser; the result is not checked.
void OpenWebPage(const QString& address);

// Tests replace the system handler to see what would have been opened (the
// file's path or the web address), which counts as started; an empty
// function restores it.
void SetDocumentOpenerForTests(std::function<void(const QString&)> opener);

} // namespace Platform
