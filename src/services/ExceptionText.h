#pragma once

#include <QString>
#include <exception>

// The readable class name of an exception, for the journal ("EIniFileError").
QString ExceptionClassName(const std::exception& error);
// Its message as UTF-8 text.
QString ExceptionMessage(const std::exception& error);
