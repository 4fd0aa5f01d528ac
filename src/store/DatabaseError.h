#pragma once

#include <QString>
#include <stdexcept>

// A failure of the task database; the message is SQLite's own error text.
class EDatabaseError : public std::runtime_error
{
public:
    explicit EDatabaseError(const QString& message);
};

// The database file does not exist; nothing was opened or created.
class EDatabaseNotFound final : public EDatabaseError
{
public:
    explicit EDatabaseNotFound(const QString& path);
};
