#pragma once

#include <stdexcept>

// A text that cannot be converted to the value asked for (a colour, for example).
class EConvertError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
