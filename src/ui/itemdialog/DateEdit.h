#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

// A date field: a text field holding the day in the user's short date format,
// and a button that opens a calendar. Text that cannot be read as a day leaves
// the last valid day in force; an empty text means no day.
class TDateEdit final : public QWidget
{
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    bool HasDate() const { return Date().isValid(); }
    // The day in force, invalid when there is none.
    QDate Date() const;
    // Shows the day; an invalid date empties the field.
    void SetDate(const QDate& date);

private:
    // Leaving the field shows the day in force in the locale's format.
    void EditingFinished();
    void ShowCalendar();
    void CalendarChosen(const QDate& date);

    QLineEdit* FEdit;
    QToolButton* FButton;
    QCalendarWidget* FCalendar;
    QDate FLastDate;
};
