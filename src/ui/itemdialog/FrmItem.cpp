/*
 * Lets the user edit one task in a modal dialog: Execute builds the form, fills it from the task,
 * runs it and copies the fields back only after OK. The constructor places the controls at fixed
 * design positions; when the text field needs another height, what lies below shifts and the
 * dialog is resized. OK goes through accept, which asks FormCloseQuery first, so SaveToItem then
 * meets a text that is not blank and, if ticked, a usable due date. An event filter on the
 * application catches F1 for the controls of this dialog.
 */
#include "ui/itemdialog/FrmItem.h"

#include "store/BlankTrim.h"
#include "store/Clock.h"
#include "store/DateTime.h"
#include "texts/Translations.h"
#include "texts/UserTexts.h"
#include "ui/common/CentreOnScreen.h"
#include "ui/common/MessageBox.h"
#include "ui/common/ShowHelp.h"
#include "ui/drawing/ColorMaths.h"
#include "ui/itemdialog/DateEdit.h"
#include "ui/itemdialog/TaskTextEdit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

// The dialog's own topic, also for a control without one.
constexpr const char* FormHelpKeyword = "itemdetail";
// The values held in TItem::Status. A status other than 2 loads as not completed and is saved back
// as 1.
constexpr int StatusToDo = 1;
constexpr int StatusDone = 2;
constexpr int PriorityItemSpacing = 6;
// The design height of the text field (one line) and of the whole dialog.
constexpr int TextDesignHeight = 23;
constexpr QSize DesignSize(420, 452);

// Hands the widget back in its own type, so that a member initialiser can create, name and place
// it in one expression.
template <typename TWidget> TWidget* Place(TWidget* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(geometry);
    return widget;
}

// The first help keyword from widget up through its parents.
QString HelpKeywordFrom(const QWidget* widget)
{
    // A radio button, for instance, has no keyword of its own and takes "itempriority" from
    // rgPriority. A null widget skips the loop and gets the form's topic.
    for (; widget; widget = widget->parentWidget()) {
        const QString keyword = HelpKeywordOf(widget);
        if (!keyword.isEmpty())
            return keyword;
    }
    return QString::fromLatin1(FormHelpKeyword);
}

// A stamp in the user's short date and short time formats; "-" for a missing one.
QString FormatStamp(TDateTime stamp)
{
    if (stamp < 1)
        return QStringLiteral("-");
    const QDateTime moment = QDateTimeFromDateTime(stamp);
    const QLocale locale = QLocale::system();
    return locale.toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(moment.time(), QLocale::ShortFormat);
}

// Labels and check boxes grow to show their whole text (a longer translation,
// a larger font), never shrinking below their design size.
void FitText(QWidget* widget)
{
    // Width and height are compared separately: a hint of 95 x 17 for a check box of 80 x 19 gives
    // 95 x 19.
    widget->resize(widget->sizeHint().expandedTo(widget->size()));
}

void ShowInGrey(QLabel* label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(ResolveColor(clGrayText, palette)));
    label->setPalette(palette);
}

} // namespace

// The controls are children of the dialog, which deletes them with itself. The signals are
// connected here, before LoadFromItem runs, so loading a long text already makes the field grow.
TFrmItem::TFrmItem(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      lblText(Place(new QLabel(this), "lblText", {12, 12, 22, 15})),
      edtText(Place(new TTaskTextEdit(this), "edtText", {12, 30, 396, TextDesignHeight})),
      lblNote(Place(new QLabel(this), "lblNote", {12, 62, 26, 15})),
      memNote(Place(new QPlainTextEdit(this), "memNote", {12, 80, 396, 110})),
      rgPriority(Place(new QGroupBox(this), "rgPriority", {12, 200, 396, 130})),
      FPriorityItems(new QButtonGroup(this)),
      chkDone(Place(new QCheckBox(this), "chkDone", {12, 340, 80, 19})),
      chkDue(Place(new QCheckBox(this), "chkDue", {178, 340, 70, 19})),
      dtDue(Place(new TDateEdit(this), "dtDue", {278, 337, 130, 23})),
      lblCreated(Place(new QLabel(this), "lblCreated", {12, 370, 200, 15})),
      lblModified(Place(new QLabel(this), "lblModified", {12, 388, 200, 15})),
      btnOK(Place(new QPushButton(this), "btnOK", {248, 414, 75, 25})),
      btnCancel(Place(new QPushButton(this), "btnCancel", {333, 414, 75, 25}))
{
    setObjectName(QStringLiteral("FrmItem"));
    setWindowTitle(Translations::Caption("tfrmitem.caption", "Task"));
    setFixedSize(DesignSize);
    SetHelpKeyword(this, FormHelpKeyword);

    lblText->setText(Translations::Caption("tfrmitem.lbltext.caption", "&Text"));
    // The label's Alt shortcut needs a buddy to pass the focus to.
    lblText->setBuddy(edtText);
    SetHelpKeyword(edtText, "itemtext");
    connect(edtText, &QPlainTextEdit::textChanged, this, &TFrmItem::edtTextChange);

    lblNote->setText(Translations::Caption("tfrmitem.lblnote.caption", "&Note"));
    lblNote->setBuddy(memNote);
    memNote->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memNote->setTabChangesFocus(true);
    SetHelpKeyword(memNote, "itemnote");

    rgPriority->setTitle(
        Translations::Caption("tfrmitem.rgpriority.caption", "&Priority (Eisenhower matrix)"));
    SetHelpKeyword(rgPriority, "itempriority");

    chkDone->setText(Translations::Caption("tfrmitem.chkdone.caption", "Co&mpleted"));
    SetHelpKeyword(chkDone, "itemstatus");

    chkDue->setText(Translations::Caption("tfrmitem.chkdue.caption", "&Due on"));
    SetHelpKeyword(chkDue, "itemdue");
    SetHelpKeyword(dtDue, "itemdue");
    // toggled also answers to setChecked in LoadFromItem, while clicked answers only to the user;
    // so loading a task with a due date does not pull the focus away from the text.
    connect(chkDue, &QCheckBox::toggled, this, &TFrmItem::chkDueChange);
    // Ticked by the user, the date takes the keyboard, selected, ready to be typed over.
    connect(chkDue, &QCheckBox::clicked, this, [this](bool ticked) {
        // toggled comes before clicked, so chkDueChange has already enabled the date field, which
        // could not take the focus while disabled.
        if (ticked)
            dtDue->FocusSelected();
    });

    ShowInGrey(lblCreated);
    ShowInGrey(lblModified);

    btnOK->setText(Translations::Caption("tfrmitem.btnok.caption", "OK"));
    // Enter, ignored by edtText, reaches the dialog and presses this button; in memNote it still
    // starts a new line.
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TFrmItem::accept);
    btnCancel->setText(Translations::Caption("tfrmitem.btncancel.caption", "Cancel"));
    connect(btnCancel, &QPushButton::clicked, this, &TFrmItem::reject);

    for (QWidget* captioned : std::initializer_list<QWidget*>{lblText, lblNote, chkDone, chkDue})
        FitText(captioned);

    FormCreate();
    edtText->setFocus();

    CentreOnScreen(this, parent);

    // Sees every key of the dialog before the focused control does.
    qApp->installEventFilter(this);
}

void TFrmItem::FormCreate()
{
    // The position in this array is the button's id and the number stored in TItem::Priority
    // (tradprioritydo is 1), so a new order would give stored tasks another priority.
    const urec::TUserText* const texts[] = {&urec::tradprioritynone, &urec::tradprioritydo,
                                            &urec::tradpriorityplan, &urec::tradprioritydelegate,
                                            &urec::tradpriorityeliminate};
    auto* layout = new QVBoxLayout(rgPriority);
    layout->setContentsMargins(PriorityItemSpacing, 0, PriorityItemSpacing, 0);
    layout->setSpacing(0);
    int priority = 0;
    for (const urec::TUserText* text : texts) {
        auto* item = new QRadioButton(text->Text(), rgPriority);
        item->setObjectName(QStringLiteral("rbPriority%1").arg(priority));
        // Each item takes an equal share of the group's height.
        item->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        layout->addWidget(item, 1);
        FPriorityItems->addButton(item, priority++);
    }
    // Tab walks the controls as they stand, top to bottom and left to right;
    // within the priority group only the chosen item takes the focus.
    QWidget::setTabOrder(edtText, memNote);
    // Each call links one pair, and std::exchange makes the control just linked the start of the
    // next pair: memNote to item 0, item 0 to item 1, and so on to btnCancel.
    QWidget* previous = memNote;
    for (QAbstractButton* item : FPriorityItems->buttons())
        QWidget::setTabOrder(std::exchange(previous, item), item);
    for (QWidget* next : {static_cast<QWidget*>(chkDone), static_cast<QWidget*>(chkDue),
                          static_cast<QWidget*>(dtDue), static_cast<QWidget*>(btnOK),
                          static_cast<QWidget*>(btnCancel)})
        QWidget::setTabOrder(std::exchange(previous, next), next);
}

bool TFrmItem::Execute(TItem& item, QWidget* parent)
{
    TFrmItem form(parent);
    form.LoadFromItem(item);
    if (form.exec() != QDialog::Accepted)
        return false;
    // exec only hides the dialog; the controls still hold their values here.
    form.SaveToItem(item);
    return true;
}

void TFrmItem::LoadFromItem(const TItem& item)
{
    edtText->setText(item.Text);
    memNote->setPlainText(item.Note);
    // An id without a button gives null: no item is then chosen, and SaveToItem stores 0.
    if (QAbstractButton* priority = FPriorityItems->button(item.Priority))
        priority->setChecked(true);
    chkDone->setChecked(item.Status == StatusDone);
    chkDue->setChecked(item.DueDate > 0);
    // Without a due date the field holds today, ready for when the user ticks the box.
    dtDue->SetDate(QDateFromDateTime(item.DueDate > 0 ? item.DueDate : Clock::Today()));
    // Needed although toggled is connected: for a task without a due date the box stays unticked,
    // no signal comes, and the date field would remain enabled.
    chkDueChange();
    lblCreated->setText(urec::tradcreated.Text() + QLatin1Char(' ') +
                        FormatStamp(item.DateCreation));
    lblModified->setText(urec::tradmodified.Text() + QLatin1Char(' ') +
                         FormatStamp(item.DateModification));
    FitText(lblCreated);
    FitText(lblModified);
}

void TFrmItem::SaveToItem(TItem& item) const
{
    item.Text = TrimBlanks(edtText->text());
    item.Note = TrimTrailingBlanks(memNote->toPlainText());
    // checkedId is -1 when no item is chosen, which becomes priority 0.
    item.Priority = std::max(FPriorityItems->checkedId(), 0);
    item.Status = chkDone->isChecked() ? StatusDone : StatusToDo;
    // 0 means no due date, so the day shown in the disabled field is not saved.
    item.DueDate = chkDue->isChecked() ? DateTimeFromQDate(dtDue->Date()) : 0;
}

void TFrmItem::edtTextChange()
{
    // Negative when the text has become shorter. If the field of 23 needs 55, grown is 32: btnOK
    // goes from y 414 to 446 and the dialog from 452 to 484 high. Once 23 is enough again, grown
    // is -32 and all of it moves back.
    const int grown = edtText->FittingHeight(TextDesignHeight) - edtText->height();
    if (grown == 0)
        return;
    edtText->resize(edtText->width(), edtText->height() + grown);
    // Everything below the text field moves with its bottom; the dialog grows with it.
    for (QWidget* below :
         std::initializer_list<QWidget*>{lblNote, memNote, rgPriority, chkDone, chkDue, dtDue,
                                         lblCreated, lblModified, btnOK, btnCancel})
        below->move(below->x(), below->y() + grown);
    setFixedSize(width(), height() + grown);
}

void TFrmItem::chkDueChange()
{
    dtDue->setEnabled(chkDue->isChecked());
}

// Returning without QDialog::accept keeps the dialog open and exec running, with the user's input
// untouched.
void TFrmItem::accept()
{
    if (FormCloseQuery())
        QDialog::accept();
}

bool TFrmItem::FormCloseQuery()
{
    // Tested as SaveToItem will store it, so a text of blanks alone is refused too.
    if (TrimBlanks(edtText->text()).isEmpty()) {
        MessageBox::ShowWarning(urec::tradtextrequired.Text(), this);
        edtText->setFocus();
        return false;
    }
    // The date counts only while the box is ticked. HasDate is asked first, so that Date is
    // converted only when there is one; a day numbered below 1 is refused because 0 stands for no
    // due date.
    if (chkDue->isChecked() && (!dtDue->HasDate() || DateTimeFromQDate(dtDue->Date()) < 1)) {
        MessageBox::ShowWarning(urec::tradinvaliddate.Text() + u'\n' +
                                    urec::tradvaliddateforms.Text().replace(
                                        QStringLiteral("%s"), dtDue->Examples().join(u", ")),
                                this);
        dtDue->setFocus();
        return false;
    }
    return true;
}

bool TFrmItem::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application, the filter sees the events of every object in this thread. The
    // type test must precede the cast, since windows that are not widgets get key presses too; the
    // window test leaves other dialogs and message boxes alone.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this)
        return FormKeyDown(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

bool TFrmItem::FormKeyDown(const QKeyEvent& event)
{
    constexpr auto Held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // False lets the key go on to the focused control, as for F1 with Shift, Ctrl or Alt.
    if (event.key() != Qt::Key_F1 || (event.modifiers() & Held))
        return false;
    ShowHelp(HelpKeywordFrom(focusWidget()));
    return true;
}
