#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

// A date field: a text field holding the day in the user's short date format
// (the default locale, which is the user's), and a button that opens a
// calendar, also reached with Tab or opened with Alt+Down from the field.
// Text that cannot be read as a day, like an empty text, means no day; it
// stays as typed so that the user can mend it.
class TDateEdit final : public QWidget
{
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    bool HasDate() const { return Date().isValid(); }
    // The day the text reads as, invalid when there is none.
    QDate Date() const;
    // Shows the day; an invalid date empties the field.
    void SetDate(const QDate& date);
    // A few forms the field reads, for the message that asks for a day.
    QStringList Examples() const;
    // Gives the field the keyboard with its whole text selected.
    void FocusSelected();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Leaving the field shows a readable day in the locale's format.
    void EditingFinished();
    void ShowCalendar();
    void CalendarChosen(const QDate& date);

    QLineEdit* FEdit;
    QToolButton* FButton;
    QCalendarWidget* FCalendar;
};
