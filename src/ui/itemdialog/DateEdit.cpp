/*
 * Joins a text field, a button and a popup calendar into one date field. The text is the only
 * store of the day: Date parses it afresh on each call and SetDate rewrites it. The calendar is
 * given its day from the text when it opens, and a choice there goes back through SetDate.
 */
#include "ui/itemdialog/DateEdit.h"

#include "planning/DateText.h"
#include "planning/DateWords.h"
#include "store/Clock.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QToolButton>

namespace {

constexpr int ButtonWidth = 23;

QDate Today()
{
    return QDateFromDateTime(Clock::Today());
}

} // namespace

TDateEdit::TDateEdit(QWidget* parent)
    : QWidget(parent), FEdit(new QLineEdit(this)), FButton(new QToolButton(this)),
      FCalendar(new QCalendarWidget(this))
{
    FEdit->setObjectName(QStringLiteral("edtDate"));
    FButton->setObjectName(QStringLiteral("btnCalendar"));
    FButton->setText(QStringLiteral("..."));
    FButton->setFixedWidth(ButtonWidth);
    // A click leaves the keyboard focus in the text field.
    FButton->setFocusPolicy(Qt::TabFocus);
    FButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FEdit);
    layout->addWidget(FButton);
    setFocusProxy(FEdit);

    FCalendar->setObjectName(QStringLiteral("calDate"));
    // Makes the child a window of its own, which can reach beyond this widget and closes on a
    // click outside.
    FCalendar->setWindowFlags(Qt::Popup);
    FCalendar->setNavigationBarVisible(true);
    FCalendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    FEdit->installEventFilter(this);
    connect(FEdit, &QLineEdit::editingFinished, this, &TDateEdit::EditingFinished);
    connect(FButton, &QToolButton::clicked, this, &TDateEdit::ShowCalendar);
    connect(FCalendar, &QCalendarWidget::clicked, this, &TDateEdit::CalendarChosen);
    // One choice may raise both signals; running CalendarChosen twice with the same day changes
    // nothing more.
    connect(FCalendar, &QCalendarWidget::activated, this, &TDateEdit::CalendarChosen);
}

QDate TDateEdit::Date() const
{
    return ParseDateText(FEdit->text(), QLocale(), Today(), ProgramDateWords());
}

void TDateEdit::SetDate(const QDate& date)
{
    // The current year lets the formatter write four digits where two would be read back as
    // another century.
    FEdit->setText(FormatDateText(date, QLocale(), Today().year()));
}

QStringList TDateEdit::Examples() const
{
    return DateTextExamples(QLocale(), Today(), ProgramDateWords());
}

void TDateEdit::FocusSelected()
{
    FEdit->setFocus(Qt::OtherFocusReason);
    FEdit->selectAll();
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Alt+Down opens the calendar, as in a drop-down list.
    if (watched == FEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
            ShowCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TDateEdit::EditingFinished()
{
    const QDate date = Date();
    // Unreadable text is left alone, as SetDate would empty the field. Setting the text does not
    // raise editingFinished again.
    if (date.isValid())
        SetDate(date);
}

void TDateEdit::ShowCalendar()
{
    const QDate date = Date();
    FCalendar->setSelectedDate(date.isValid() ? date : Today());
    // The size must be settled before the placing below uses it.
    FCalendar->adjustSize();
    QPoint place = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // Goes above the field when there is no room below: with the field from 1000 to 1024, a
        // calendar 200 high and the area ending at 1079, 1224 is too low, so y becomes 800.
        if (place.y() + FCalendar->height() > area.bottom())
            place.setY(mapToGlobal(QPoint(0, 0)).y() - FCalendar->height());
        place.setX(qBound(area.left(), place.x(), area.right() - FCalendar->width()));
    }
    FCalendar->move(place);
    FCalendar->show();
    FCalendar->setFocus();
}

void TDateEdit::CalendarChosen(const QDate& date)
{
    FCalendar->hide();
    SetDate(date);
    FEdit->setFocus();
}
