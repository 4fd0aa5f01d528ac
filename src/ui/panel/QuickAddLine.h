#pragma once

#include "planning/QuickAddReader.h"

#include <QObject>

class QLabel;
class QLineEdit;
class QWidget;

// Quick-add in the entry line: while the user types, a line just below the
// entry line says what Enter will take from the text ("Due Fri 18 Dec ·
// Priority: do"); the panel gives it the top of the lists' place while it
// shows. Off (the setting QuickAdd), it says nothing and Enter takes the text
// as typed.
class TQuickAddLine final : public QObject
{
    Q_OBJECT

public:
    // The reader takes the words of the catalogue loaded now.
    // The line is a child of panel.
    TQuickAddLine(QLineEdit* entryLine, QWidget* panel);

    // What Enter adds from the entry line: the text read, or as typed when
    // quick-add is off.
    TQuickAdd Reading() const;
    // The text as typed, nothing read from it.
    TQuickAdd AsTyped() const;
    // What quick-add reads from text, whatever the setting.
    TQuickAdd Read(const QString& text) const;

    // The height the line takes: none while it says nothing.
    int Height() const;
    // Lays the line out at the top of place, as wide as it.
    void Place(const QRect& place);

Q_SIGNALS:
    // The line appeared or went: its Height() changed.
    void HeightChanged();

private:
    void Typed();
    void Say(const QString& said);

    QLineEdit* FEntryLine;
    QLabel* FSaid;
    TQuickAddReader FReader;
};
