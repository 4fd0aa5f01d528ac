/*
 * Turns a change into a phrase for the user and shows it for a while as the placeholder of a line
 * edit. ChangeText picks the phrase by the kind and number of tasks, Show sets it into an "undone"
 * or "redone" frame, and Say swaps the placeholder and starts a single-shot timer whose timeout
 * runs Restore. The running timer doubles as the sign that the saved hint is in use.
 */
#include "ui/panel/UndoNotice.h"

#include "store/UndoHistory.h"
#include "texts/UserTexts.h"

#include <QLineEdit>

namespace {

QString Named(const urec::TUserText& text, const TChange& change)
{
    // The list must not be empty here, which ChangeText checks first. Without an After state the
    // text comes from Before, so one of the two must be set.
    const TTaskChange& first = change.Tasks.front();
    const TItem& task = first.After ? *first.After : *first.Before;
    return text.Text().replace(QStringLiteral("%s"), task.Text);
}

QString ChangeOfOne(const TChange& change)
{
    switch (change.Kind) {
    case TChangeKind::Add:
        return Named(urec::tradchangeadd, change);
    case TChangeKind::Edit:
        return Named(urec::tradchangeedit, change);
    case TChangeKind::Complete:
        return Named(urec::tradchangecomplete, change);
    case TChangeKind::Reopen:
        return Named(urec::tradchangereopen, change);
    case TChangeKind::Delete:
        return Named(urec::tradchangedelete, change);
    case TChangeKind::Move:
        return Named(urec::tradchangemove, change);
    case TChangeKind::Purge:
        break;
    }
    return {};
}

} // namespace

QString ChangeText(const TChange& change)
{
    if (change.Tasks.empty())
        return {};
    if (change.Kind != TChangeKind::Purge)
        return ChangeOfOne(change);
    if (change.Tasks.size() == 1)
        return urec::tradchangepurgeone.Text();
    return urec::tradchangepurge.Text().replace(QStringLiteral("%d"),
                                                QString::number(change.Tasks.size()));
}

TUndoNotice::TUndoNotice(QLineEdit* line) : QObject(line), FLine(line)
{
    FTimer.setSingleShot(true);
    FTimer.setInterval(kShownMs);
    connect(&FTimer, &QTimer::timeout, this, &TUndoNotice::Restore);
}

void TUndoNotice::Show(const TChange& change, bool redone)
{
    const urec::TUserText& frame = redone ? urec::tradredone : urec::tradundone;
    Say(frame.Text().replace(QStringLiteral("%s"), ChangeText(change)));
}

void TUndoNotice::Say(const QString& text)
{
    // A second notice within the 4000 ms must not save the first one as the line's own hint.
    if (!FTimer.isActive())
        FOwnHint = FLine->placeholderText();
    FLine->setPlaceholderText(text);
    // Starting a running timer restarts it, so a later notice gets its full time.
    FTimer.start();
}

void TUndoNotice::Restore()
{
    FLine->setPlaceholderText(FOwnHint);
    FOwnHint.clear();
}
