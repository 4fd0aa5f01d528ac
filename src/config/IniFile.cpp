/*
 * Holds an INI file in memory as lines, each with decoded text for searching and raw bytes for
 * saving, so untouched lines keep their bytes. Reads answer from the lines loaded by the
 * constructor or by the last successful change. Writes and deletions load the file afresh, edit
 * that copy, save it if needed and only then replace the lines in memory. Names match in any
 * letter case, and lookups take the first match. Files that cannot be read or written raise
 * EIniFileError.
 */
#include "config/IniFile.h"

#include "config/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <limits>
#include <optional>

namespace {

struct TEntry
{
    QString Key;
    QString Value;
};

bool IsComment(QStringView trimmed)
{
    return trimmed.startsWith(u';') || trimmed.startsWith(u'#');
}

// The name of a section header line "[name]".
std::optional<QString> SectionOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.size() < 2 || !trimmed.startsWith(u'[') || !trimmed.endsWith(u']'))
        return std::nullopt;
    // Blanks inside the brackets do not count: "[ Configuration ]" names "Configuration".
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

// The key and value of a line "key=value".
std::optional<TEntry> EntryOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    const qsizetype separator = trimmed.indexOf(u'=');
    // A separator at 0 would mean an empty key. The section test keeps a header such as "[a=b]"
    // from being read as an entry.
    if (separator <= 0 || IsComment(trimmed) || SectionOf(trimmed))
        return std::nullopt;
    // Only the first "=" separates: " x = a=b " gives key "x" and value "a=b".
    return TEntry{trimmed.left(separator).trimmed(), trimmed.mid(separator + 1).trimmed()};
}

constexpr QByteArrayView Utf8ByteOrderMark("\xEF\xBB\xBF");

bool SameBytes(const TIniLines& a, const TIniLines& b)
{
    // Only the bytes are compared, as they are what Save writes.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TIniLine& x, const TIniLine& y) { return x.Bytes == y.Bytes; });
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Returns the first header with this name, or -1. A later section of the same name is not
// searched.
qsizetype FindSection(const TIniLines& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = SectionOf(lines[i].Text);
        if (name && SameName(*name, section))
            return i;
    }
    return -1;
}

// One past the last line of the section whose header is at index header.
qsizetype SectionEnd(const TIniLines& lines, qsizetype header)
{
    qsizetype end = header + 1;
    while (end < lines.size() && !SectionOf(lines[end].Text))
        ++end;
    return end;
}

// Searches only between this header and the next one, and returns the first match or -1.
qsizetype FindKey(const TIniLines& lines, qsizetype header, const QString& key)
{
    const qsizetype end = SectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const std::optional<TEntry> entry = EntryOf(lines[i].Text);
        if (entry && SameName(entry->Key, key))
            return i;
    }
    return -1;
}

// Where a new key goes: after the section's last non-blank line, so that the
// blank lines separating it from the next section stay in place.
qsizetype InsertionPoint(const TIniLines& lines, qsizetype header)
{
    // With the header at 0, a key at 1, blanks at 2 and 3 and the next header at 4, last goes from
    // 3 back to 1 and the result is 2. In an empty section the loop stops at the header, so the
    // key goes right below it.
    qsizetype last = SectionEnd(lines, header) - 1;
    while (last > header && lines[last].Text.trimmed().isEmpty())
        --last;
    return last + 1;
}

// A line's text. QString::fromUtf8 would drop a byte order mark at the start
// of every line; only the file's first one is a mark, and it is gone already.
QString LineText(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// The lines of the file's bytes, each kept as it was read.
TIniLines SplitLines(QByteArrayView bytes)
{
    TIniLines lines;
    while (!bytes.isEmpty()) {
        qsizetype end = 0;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        const QByteArray line = bytes.first(end).toByteArray();
        lines.append(TIniLine{LineText(line), line});
        // CR LF counts as one break; a lone CR or LF is a break too. Without this step each CR LF
        // would add an empty line.
        if (end < bytes.size() - 1 && bytes[end] == '\r' && bytes[end + 1] == '\n')
            ++end;
        // The limit matters when the last line has no break: end then equals the size, and end + 1
        // would lie outside the view. A break at the very end adds no empty line.
        bytes = bytes.sliced(std::min(end + 1, bytes.size()));
    }
    return lines;
}

TIniLine NewLine(const QString& text)
{
    return TIniLine{text, text.toUtf8()};
}

bool HasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

void SetValue(TIniLines& lines, const QString& section, const TIniValue& value)
{
    const TIniLine newLine = NewLine(value.Key + u'=' + value.Value);
    const qsizetype header = FindSection(lines, section);
    if (header < 0) {
        // A blank line sets the new section apart, unless the file is empty or already ends in
        // one.
        if (!lines.isEmpty() && !lines.last().Text.trimmed().isEmpty())
            lines.append(NewLine(QString()));
        lines.append(NewLine(u'[' + section + u']'));
        lines.append(newLine);
    } else if (const qsizetype line = FindKey(lines, header, value.Key); line >= 0) {
        // The key keeps the file's spelling, but blanks around "=" go: writing 2 to "sortby" turns
        // "SortBy = 1" into "SortBy=2". FindKey only returns lines that EntryOf accepts, so the
        // dereference holds.
        const TIniLine changed = NewLine(EntryOf(lines[line].Text)->Key + u'=' + value.Value);
        // A line that reads the same keeps its bytes.
        if (changed.Text != lines[line].Text)
            lines[line] = changed;
    } else {
        lines.insert(InsertionPoint(lines, header), newLine);
    }
}

} // namespace

TIniFile::TIniFile(const QString& path) : FPath(path)
{
    FLines = ReadLines(FByteOrderMark);
}

// Leaves the object's own lines alone and hands the result to the caller, so a failed change does
// not disturb them. A missing file reads as no lines.
TIniLines TIniFile::ReadLines(bool& byteOrderMark) const
{
    byteOrderMark = false;
    QFile file(FPath);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileError(
            QStringLiteral("Cannot read \"%1\": %2").arg(FPath, file.errorString()).toStdString());
    QByteArray bytes = file.readAll();
    // readAll returns what it got before an error. Without this check a later save would replace
    // the file with that part.
    if (file.error() != QFileDevice::NoError)
        throw EIniFileError(
            QStringLiteral("Cannot read \"%1\": %2").arg(FPath, file.errorString()).toStdString());
    byteOrderMark = bytes.startsWith(Utf8ByteOrderMark);
    // Left in place, the mark would stand before the first line's "[" and hide a header there.
    // Save puts it back.
    if (byteOrderMark)
        bytes.remove(0, Utf8ByteOrderMark.size());
    return SplitLines(bytes);
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const qsizetype header = FindSection(FLines, section);
    if (header < 0)
        return def;
    const qsizetype line = FindKey(FLines, header, key);
    return line < 0 ? def : EntryOf(FLines[line].Text)->Value;
}

// The words are tried before numbers. Any number except 0 is true, so "-1" is true; text that is
// neither gives def.
bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    const QString text = ReadString(section, key, QString());
    if (SameName(text, QStringLiteral("true")))
        return true;
    if (SameName(text, QStringLiteral("false")))
        return false;
    const std::optional<qint64> number = ParseIntegerText(text);
    return number ? *number != 0 : def;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    const std::optional<qint64> number = ParseIntegerText(ReadString(section, key, QString()));
    // A number outside the range of int gives def instead of a truncated value: 2147483648 is
    // refused.
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max())
        return def;
    return static_cast<int>(*number);
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    WriteStrings(section, {TIniValue{key, value}});
}

void TIniFile::WriteStrings(const QString& section, const QList<TIniValue>& values)
{
    if (section.trimmed().isEmpty() || section.contains(u']') || HasLineBreak(section))
        Fail(QStringLiteral("invalid section name \"%1\"").arg(section));
    // All values are checked before the file is touched, so one bad value refuses the whole batch.
    for (const TIniValue& value : values)
        CheckWritable(value);

    // The change goes onto the file as it is now, so that keys another
    // program wrote since it was read (the command line's) stay.
    bool byteOrderMark = false;
    const TIniLines current = ReadLines(byteOrderMark);
    TIniLines lines = current;
    for (const TIniValue& value : values)
        SetValue(lines, section, value);
    // Rewriting identical content would only cost a flush to disk.
    if (!SameBytes(lines, current) || !QFileInfo(FPath).isFile())
        Save(lines, byteOrderMark);
    // Save throws on failure, so these lines are reached only when the file and the new lines
    // agree.
    FLines = std::move(lines);
    FByteOrderMark = byteOrderMark;
}

void TIniFile::DeleteKeys(const QString& section, const QStringList& keys)
{
    bool byteOrderMark = false;
    TIniLines lines = ReadLines(byteOrderMark);
    const qsizetype before = lines.size();
    if (const qsizetype header = FindSection(lines, section); header >= 0) {
        for (const QString& key : keys) {
            // Each removal shifts the lines below it, so the search starts again until no
            // duplicate of the key is left. The header lies above them and keeps its index.
            for (qsizetype at = FindKey(lines, header, key); at >= 0;
                 at = FindKey(lines, header, key))
                lines.removeAt(at);
        }
    }
    // Lines are only removed here, so an equal count means nothing changed.
    if (lines.size() != before)
        Save(lines, byteOrderMark);
    FLines = std::move(lines);
    FByteOrderMark = byteOrderMark;
}

void TIniFile::CheckWritable(const TIniValue& value) const
{
    const QString& key = value.Key;
    // These keys would not read back as written: "a=b" would split at its own "=", "#a" would be a
    // comment, and "[a" with a value ending in "]" would be a header.
    if (key.trimmed().isEmpty() || key != key.trimmed() || key.contains(u'=') || IsComment(key) ||
        key.startsWith(u'[') || HasLineBreak(key))
        Fail(QStringLiteral("invalid key name \"%1\"").arg(key));
    // The part after a break would become a line of its own, possibly another key.
    if (HasLineBreak(value.Value))
        Fail(QStringLiteral("the value of \"%1\" holds a line break").arg(key));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, BoolText(value));
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

QString TIniFile::BoolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

void TIniFile::Save(const TIniLines& lines, bool byteOrderMark) const
{
    if (!QFileInfo(FPath).absoluteDir().mkpath(QStringLiteral(".")))
        Fail(QStringLiteral("its folder cannot be created"));
    QByteArray bytes = byteOrderMark ? Utf8ByteOrderMark.toByteArray() : QByteArray();
    // Every line ends in CR LF, the last one included, whatever break it was read with.
    for (const TIniLine& line : lines)
        bytes += line.Bytes + "\r\n";
    // QSaveFile writes to a temporary file and replaces the old one on commit, so a failure before
    // that leaves the old settings whole.
    QSaveFile file(FPath);
    if (!file.open(QIODevice::WriteOnly))
        Fail(file.errorString());
    // The settings are the user's alone: the group and others lose what an
    // older file granted them, and a new file grants them nothing.
    constexpr QFileDevice::Permissions Owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                               QFileDevice::WriteUser | QFileDevice::ExeUser;
    file.setPermissions(file.permissions() & Owner);
    file.write(bytes);
    // commit also fails after an earlier write error, so the result of write needs no check of its
    // own.
    if (!file.commit())
        Fail(file.errorString());
}

// Always throws, so callers need no return after it.
void TIniFile::Fail(const QString& reason) const
{
    throw EIniFileError(QStringLiteral("Cannot write \"%1\": %2").arg(FPath, reason).toStdString());
}
