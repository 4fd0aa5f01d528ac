#pragma once

#include <QString>
#include <memory>

// Answers the next modal box the code under test opens: waits for it, keeps
// its window title and text, and clicks its button with the given object name
// ("btnOK", "btnYes", "btnNo", "btnAbort").
struct TModalAnswer
{
    bool Seen = false;
    QString Title;
    QString Text;
    // Whether the box's window was in the stay-on-top layer when answered.
    bool StaysOnTop = false;
};
std::shared_ptr<TModalAnswer> AnswerNextModal(const QString& buttonName);
