#pragma once

#include "exchange/ExchangeTask.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

enum class TExchangeFormat
{
    ICalendar,
    Csv,
    TodoTxt
};

// The format of a file by its extension (.ics, .csv, .txt, in any case);
// none for another.
std::optional<TExchangeFormat> FormatOfFileName(const QString& path);
// The format of its short name: ics, csv or txt.
std::optional<TExchangeFormat> FormatOfName(const QString& name);

// The short name of a format.
QString FormatName(TExchangeFormat format);

// The file of the tasks, in the order given; an iCalendar file gives each
// task its UidOf with syncUids.
QByteArray WriteTasks(TExchangeFormat format, const std::vector<const TItem*>& tasks,
                      const QHash<qint64, QString>& syncUids = {});
// The tasks of a file, in its order; throws EExchangeError for a damaged one.
std::vector<TExchangeTask> ReadTasks(TExchangeFormat format, const QByteArray& data);
