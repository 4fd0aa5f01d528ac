#pragma once

#include <QString>

// Two-digit years: one stands for the year in the hundred years around a
// reference year, from 50 years before to 49 after.

bool InCenturyWindow(int year, int referenceYear);
int IntoCenturyWindow(int twoDigits, int referenceYear);

// Whether a date format writes the year with two digits.
bool HasTwoDigitYear(const QString& format);
// The format with its two-digit year written with four.
QString WithFourDigitYear(QString format);
