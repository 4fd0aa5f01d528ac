#pragma once

#include "exchange/ExchangeTask.h"

#include <QByteArray>
#include <vector>

// todo.txt: one task a line, "x" and the completion day first for a done
// task, "(A)" to "(D)" for the four priorities of a task to do ("pri:A" once
// done), the creation day, the text, then "due:YYYY-MM-DD" and "note:" with
// the note (its "%", blanks and line ends written as %25, %20, %0A...). The
// order of the lines is the manual order.
QByteArray WriteTodoTxt(const std::vector<const TItem*>& tasks);
std::vector<TExchangeTask> ReadTodoTxt(const QByteArray& data);
