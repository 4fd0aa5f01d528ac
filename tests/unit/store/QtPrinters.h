/*
 * Overloads that GoogleTest picks up to print Qt values in failure messages. They are inline
 * because several test files include this header.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable GoogleTest messages for the Qt values that these tests compare.
inline void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}

// The type name goes before the value, so a number 1 and a text 1 can be told apart in a message.
inline void PrintTo(const QVariant& value, std::ostream* out)
{
    if (value.isNull())
        *out << "NULL";
    else
        *out << value.typeName() << ' ' << value.toString().toStdString();
}

inline void PrintTo(const QStringList& values, std::ostream* out)
{
    *out << '[' << values.join(QStringLiteral(", ")).toStdString() << ']';
}

inline void PrintTo(const QVariantList& values, std::ostream* out)
{
    *out << '[';
    for (const QVariant& value : values) {
        PrintTo(value, out);
        *out << "; ";
    }
    *out << ']';
}
