#pragma once

#include <QString>
#include <stdexcept>

// A file that cannot be read as tasks: the line (counted from 1) where
// reading failed and why. what() gives "line N: reason".
class EExchangeError final : public std::runtime_error
{
public:
    EExchangeError(int line, const QString& reason);
    int Line() const { return FLine; }

private:
    int FLine;
};
