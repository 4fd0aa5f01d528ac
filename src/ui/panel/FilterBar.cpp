/*
 * Narrows both task lists to the words typed in a line that Open shows and Close hides. The lists
 * share one FSearch: Open gives them its address, Apply changes the query and has them refilter,
 * and Close or the destructor takes it back. The line's hidden state is the only record of being
 * open, so it must change before LayOut is called. KeyPress turns the panel's keys into these
 * calls.
 */
#include "ui/panel/FilterBar.h"

#include "store/Item.h"
#include "texts/Translations.h"
#include "ui/common/ShowHelp.h"
#include "ui/panel/TaskListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolTip>

namespace {

// Between the shortened lists and the line.
constexpr int kGap = 4;
// How long a word said at the line stands.
constexpr int kSaidMs = 4000;

// The id outlasts filtering, which changes the row numbers; 0 stands for no selection.
qint64 SelectedId(const TListBox* list)
{
    const int index = list->ItemIndex();
    return index >= 0 ? list->Item(index)->Id : 0;
}

} // namespace

TFilterBar::TFilterBar(QWidget* panel, QLineEdit* entryLine, QTabWidget* pages, TListBox* toDo,
                       TListBox* done)
    : FLine(new QLineEdit(panel)), FEntryLine(entryLine), FPages(pages), FLists{toDo, done},
      FPagesPlace(pages->geometry())
{
    FLine->setObjectName(QStringLiteral("FilterLine"));
    FLine->setPlaceholderText(Translations::Caption("tfrmlist.filterline.texthint", "Find tasks"));
    SetHelpKeyword(FLine, "edit");
    FLine->hide();
    FLine->installEventFilter(panel);
    QObject::connect(FLine, &QLineEdit::textChanged, FLine,
                     [this](const QString& typed) { Apply(typed); });
}

TFilterBar::~TFilterBar()
{
    // The lists point to FSearch, a member of this object, so they must let go of it first and
    // must still exist here.
    for (TListBox* list : FLists)
        list->SetFilter(nullptr);
}

bool TFilterBar::Active() const
{
    // isVisible would also be false for an open line while the panel itself is hidden.
    return !FLine->isHidden();
}

void TFilterBar::Open()
{
    // A second Ctrl+F skips this block, which keeps the selection and focus remembered from the
    // first.
    if (!Active()) {
        FFocusBefore = QApplication::focusWidget();
        for (std::size_t i = 0; i < FLists.size(); ++i)
            FSelectedBefore[i] = SelectedId(FLists[i]);
        FLine->setPalette(FEntryLine->palette());
        // Set at the first opening: its icon costs every start a few milliseconds.
        FLine->setClearButtonEnabled(true);
        FSearch.SetQuery(QString());
        for (TListBox* list : FLists)
            list->SetFilter(&FSearch);
        FLine->show();
        LayOut();
    }
    FLine->setFocus(Qt::ShortcutFocusReason);
    FLine->selectAll();
}

void TFilterBar::Close()
{
    if (!Active())
        return;
    for (std::size_t i = 0; i < FLists.size(); ++i) {
        TListBox* list = FLists[i];
        // The filter goes first, so that the remembered task is back in the list when it is
        // searched for. If it is no longer there, the selection stays as it is.
        list->SetFilter(nullptr);
        const qint64 before = FSelectedBefore[i];
        for (int k = 0; before != 0 && k < list->Count(); ++k) {
            if (list->Item(k)->Id == before) {
                list->SetItemIndex(k);
                break;
            }
        }
    }
    // Read before hide, which takes the focus away from the line.
    const bool hadFocus = FLine->hasFocus();
    FLine->hide();
    {
        const QSignalBlocker quiet(FLine);
        FLine->clear();
    }
    LayOut();
    // FFocusBefore turns null when its widget is deleted; the entry line then takes the focus.
    if (hadFocus)
        (FFocusBefore != nullptr && FFocusBefore->isVisible() ? FFocusBefore.data() : FEntryLine)
            ->setFocus(Qt::OtherFocusReason);
}

void TFilterBar::Say(const QString& text)
{
    // Below the line, where it covers neither the typed words nor the lists.
    QToolTip::showText(FLine->mapToGlobal(QPoint(0, FLine->height())), text, FLine, QRect(),
                       kSaidMs);
}

void TFilterBar::PlacePages(const QRect& place)
{
    FPagesPlace = place;
    LayOut();
}

void TFilterBar::LayOut()
{
    if (!Active()) {
        FPages->setGeometry(FPagesPlace);
        return;
    }
    const int height = FEntryLine->height();
    FPages->setGeometry(FPagesPlace.adjusted(0, 0, 0, -(height + kGap)));
    FLine->setGeometry(FPagesPlace.left(), FPagesPlace.bottom() + 1 - height, FPagesPlace.width(),
                       height);
}

void TFilterBar::Apply(const QString& typed)
{
    if (!Active())
        return;
    FSearch.SetQuery(typed);
    for (TListBox* list : FLists) {
        list->Refilter();
        // The commands act on the selected task: when it is hidden, the first
        // one shown takes its place.
        if (list->ItemIndex() < 0)
            list->SelectNear(0);
    }
}

TListBox* TFilterBar::ListInFront() const
{
    // The current page is a sheet around the list, not the list itself.
    return FPages->currentWidget()->isAncestorOf(FLists[1]) ? FLists[1] : FLists[0];
}

bool TFilterBar::KeyPress(QObject* watched, const QKeyEvent& event)
{
    // Without the keypad flag, Enter on the keypad counts as a key without modifiers.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_F && modifiers == Qt::ControlModifier) {
        Open();
        return true;
    }
    // "/" may need Shift, as on German keyboards.
    if (watched == FEntryLine && event.text() == QStringLiteral("/") &&
        (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0 &&
        FEntryLine->text().isEmpty()) {
        Open();
        return true;
    }
    if (!Active() || modifiers != Qt::NoModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Escape:
        Close();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Pressed in a list or another control, these keys keep their usual work there.
        if (watched != FLine)
            return false;
        ListInFront()->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}
