#pragma once

#include "store/Item.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDateEdit;
class TTaskTextEdit;

// The modal dialog in which the user sees and edits one task. It works on the
// task itself and never touches the database: saving is the caller's.
class TFrmItem final : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmItem(QWidget* parent = nullptr);

    // Shows the task; on OK writes the edits back into it and gives true.
    // On Cancel the task stays exactly as it was.
    static bool Execute(TItem& item, QWidget* parent = nullptr);

    void LoadFromItem(const TItem& item);
    // Text, note, priority, status and due date; nothing else of the task.
    void SaveToItem(TItem& item) const;

    // Closing with OK only after the checks have passed.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // The text field shows the whole text; the controls below make room.
    void edtTextChange();
    void chkDueChange();
    // Whether the dialog may close with OK; on a refusal the user is told why
    // and the focus goes to the field concerned.
    bool FormCloseQuery();
    // F1 opens the help topic of the focused control; true when the key was used.
    bool FormKeyDown(const QKeyEvent& event);

    QLabel* lblText;
    TTaskTextEdit* edtText;
    QLabel* lblNote;
    QPlainTextEdit* memNote;
    QGroupBox* rgPriority;
    QButtonGroup* FPriorityItems;
    QCheckBox* chkDone;
    QCheckBox* chkDue;
    TDateEdit* dtDue;
    QLabel* lblCreated;
    QLabel* lblModified;
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
