#pragma once

#include <stdexcept>

// An INI file that cannot be read or written (no rights, disk full, a bad path).
class EIniFileError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
