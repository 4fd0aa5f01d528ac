#pragma once

#include <QString>
#include <utility>

// The object a settings combo-box item carries: the value to store in the
// configuration file for that item.
class TOptionCombo final
{
public:
    explicit TOptionCombo(QString value) : Value(std::move(value)) {}

    QString Value;
};
