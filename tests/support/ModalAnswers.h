#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <iosfwd>
#include <utility>
#include <vector>

// Answers the modal windows that come up (message boxes, dialogs) in the order
// the answers were queued, and keeps the caption and text of each window it
// answers. What happens to a window with no answer queued depends on the mode.
class TModalAnswers final
{
public:
    enum TMode
    {
        // Every modal window is watched. One that nobody expected is still
        // recorded and then closed, so a wrong command fails its test instead
        // of leaving it waiting.
        CloseUnexpected,
        // Only message boxes are watched, and one with no answer queued is
        // answered with OK (closed when it has no OK button). Other windows are
        // left to whoever drives them.
        OkEveryBox,
    };

    struct TSeen
    {
        QString Caption;
        QString Text;
        bool operator==(const TSeen&) const = default;
    };

    explicit TModalAnswers(TMode mode = CloseUnexpected);

    // Clicks the button with this object name on the next window, after
    // prepare has worked on that window.
    void Queue(const char* button, std::function<void(QWidget&)> prepare = {});
    // Leaves the next window to script, which answers it itself; a window the
    // script leaves open is closed afterwards. Windows opened while the script
    // runs are not watched by this object.
    void Queue(std::function<void(QWidget&)> script);

    // The windows seen since the last call, which forgets them.
    std::vector<TSeen> Take() { return std::exchange(FSeen, {}); }
    bool AllUsed() const { return FAnswers.empty(); }

private:
    struct TAnswer
    {
        QString Button;
        std::function<void(QWidget&)> Script;
    };

    void Poll();

    TMode FMode;
    QTimer FTimer;
    std::deque<TAnswer> FAnswers;
    std::vector<TSeen> FSeen;
    QPointer<QWidget> FHandled;
};

void PrintTo(const TModalAnswers::TSeen& seen, std::ostream* out);
