#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QLineEdit;
struct TChange;

// The name of a change for the user: "delete "Buy milk"", "purge of 12 done
// tasks". A change of one task is named after its text as the change left it.
QString ChangeText(const TChange& change);

// Says briefly, without a box, what was undone or redone: the entry line's
// hint reads "Undone: ..." or "Redone: ..." (or why nothing was) for a few
// seconds, then the line gets its own hint back.
class TUndoNotice final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kShownMs = 4000;

    explicit TUndoNotice(QLineEdit* line);

    void Show(const TChange& change, bool redone);
    void Say(const QString& text);

private:
    void Restore();

    QLineEdit* FLine;
    QTimer FTimer;
    // The line's own hint while a notice stands in for it; empty otherwise.
    QString FOwnHint;
};
