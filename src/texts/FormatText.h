#pragma once

#include <QString>
#include <QStringList>

// The text with each "%s" replaced by the next argument, in order.
QString FormatText(QString text, const QStringList& arguments);
