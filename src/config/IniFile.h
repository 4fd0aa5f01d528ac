#pragma once

#include "config/IniFileError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One key of a section with the text to store.
struct TIniValue
{
    QString Key;
    QString Value;
};

// One line of the file: its text, and the bytes written for it. A line read
// from the file keeps the bytes it was read with, even those that are not
// UTF-8, until the program changes it.
struct TIniLine
{
    QString Text;
    QByteArray Bytes;
};
using TIniLines = QList<TIniLine>;

// An INI file held in memory and saved whole at every write. A write applies
// its change to the file as it is at that moment, so keys that another program
// wrote since (the command line, by hand) stay. Section and key
// names match without regard to letter case; lines the program does not change
// (other sections, unknown keys, comments) are written back byte for byte and
// in order. The lines the program writes are UTF-8; every line ends with CR LF.
// The file is written through a temporary file renamed over the old one, so a
// crash never leaves half a file.
class TIniFile final
{
public:
    // Reads the file when it exists; a missing file is an empty one.
    // Throws EIniFileError when the file exists but cannot be read.
    explicit TIniFile(const QString& path);

    // The value with surrounding spaces removed, or def when the key is absent.
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // "true" or "false" in any letter case, or a number (zero is false);
    // any other text, or an absent key, gives def.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    // A decimal or "$" hexadecimal 32-bit number; anything else gives def.
    int ReadInteger(const QString& section, const QString& key, int def) const;

    // Sets the key and saves the file (creating its folder when missing).
    // Throws EIniFileError when the file cannot be read or written; the
    // object then keeps the content it had before the call.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteBool(const QString& section, const QString& key, bool value);
    void WriteInteger(const QString& section, const QString& key, int value);

    // Sets several keys of one section, in order, with a single save: all of
    // them reach the file or none does.
    void WriteStrings(const QString& section, const QList<TIniValue>& values);

    // Removes the keys of the section that the file holds, with a single
    // save (none when it holds none of them).
    void DeleteKeys(const QString& section, const QStringList& keys);

    // The text a switch is written as: "true" or "false".
    static QString BoolText(bool value);

private:
    void CheckWritable(const TIniValue& value) const;
    // The file's lines as it holds them now (none when it is missing), and
    // whether it starts with a byte order mark; throws EIniFileError when it
    // cannot be read.
    TIniLines ReadLines(bool& byteOrderMark) const;
    void Save(const TIniLines& lines, bool byteOrderMark) const;
    [[noreturn]] void Fail(const QString& reason) const;

    QString FPath;
    TIniLines FLines;
    bool FByteOrderMark = false;
};
