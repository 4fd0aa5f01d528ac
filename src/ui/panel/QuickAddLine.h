#pragma once

#include "planning/QuickAddReader.h"

#include <QObject>

class QLabel;
class QLineEdit;
class QTabWidget;

// Quick-add in the entry line: while the user types, a line just below the
// entry line says what Enter will take from the text ("Due Fri 18 Dec ·
// Priority: do"); the lists give up its height while it shows. Off (the
// setting QuickAdd), it says nothing and Enter takes the text as typed.
class TQuickAddLine final : public QObject
{
    Q_OBJECT

public:
    // The reader takes the words of the catalogue loaded now.
    TQuickAddLine(QLineEdit* entryLine, QTabWidget* pages);

    // What Enter adds from the entry line: the text read, or as typed when
    // quick-add is off.
    TQuickAdd Reading() const;
    // The text as typed, nothing read from it.
    TQuickAdd AsTyped() const;
    // What quick-add reads from text, whatever the setting.
    TQuickAdd Read(const QString& text) const;

private:
    void Typed();
    void Say(const QString& said);

    QLineEdit* FEntryLine;
    QTabWidget* FPages;
    QLabel* FSaid;
    TQuickAddReader FReader;
};
