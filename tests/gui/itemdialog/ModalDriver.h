#pragma once

#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

// Answers every message box that comes up while it lives by clicking its OK
// button (closing it when it has none), and keeps the texts of those boxes.
class TBoxAnswers final
{
public:
    TBoxAnswers();

    const QStringList& Texts() const { return FTexts; }

private:
    QTimer FTimer;
    QStringList FTexts;
};

// Runs script once on the first modal window that comes up (the window of a
// nested exec()). A window the script leaves open is rejected afterwards, so a
// failed check never leaves a test waiting.
void WhenModal(std::function<void(QWidget& window)> script);
