#pragma once

#include "exchange/ExchangeTask.h"

#include <QByteArray>
#include <vector>

// CSV (RFC 4180, UTF-8): a header row naming the columns text, note, status
// (todo, done), priority (do, plan, delegate, eliminate or empty), due
// (YYYY-MM-DD), created and modified (YYYY-MM-DDTHH:MM:SS, local time) and
// position. The reader takes the columns by their names, in any order;
// only text is required, unknown columns are ignored.
//
// A cell that a spreadsheet would run as a formula (it starts with "=", "+",
// "-", "@", a tab or a carriage return, after any number of "'") is written
// behind a "'", and the reader takes that "'" off again: every text reads
// back as it was written.
QByteArray WriteCsv(const std::vector<const TItem*>& tasks);
std::vector<TExchangeTask> ReadCsv(const QByteArray& data);
