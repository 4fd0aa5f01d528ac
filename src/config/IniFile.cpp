#include "config/IniFile.h"

#include "config/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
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
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

// The key and value of a line "key=value".
std::optional<TEntry> EntryOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    const qsizetype separator = trimmed.indexOf(u'=');
    if (separator <= 0 || IsComment(trimmed) || SectionOf(trimmed))
        return std::nullopt;
    return TEntry{trimmed.left(separator).trimmed(), trimmed.mid(separator + 1).trimmed()};
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype FindSection(const QStringList& lines, const QString& section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::optional<QString> name = SectionOf(lines[i]);
        if (name && SameName(*name, section))
            return i;
    }
    return -1;
}

// One past the last line of the section whose header is at index header.
qsizetype SectionEnd(const QStringList& lines, qsizetype header)
{
    qsizetype end = header + 1;
    while (end < lines.size() && !SectionOf(lines[end]))
        ++end;
    return end;
}

qsizetype FindKey(const QStringList& lines, qsizetype header, const QString& key)
{
    const qsizetype end = SectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const std::optional<TEntry> entry = EntryOf(lines[i]);
        if (entry && SameName(entry->Key, key))
            return i;
    }
    return -1;
}

// Where a new key goes: after the section's last non-blank line, so that the
// blank lines separating it from the next section stay in place.
qsizetype InsertionPoint(const QStringList& lines, qsizetype header)
{
    qsizetype last = SectionEnd(lines, header) - 1;
    while (last > header && lines[last].trimmed().isEmpty())
        --last;
    return last + 1;
}

QStringList SplitLines(const QString& text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool HasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

void SetValue(QStringList& lines, const QString& section, const TIniValue& value)
{
    const QString newLine = value.Key + u'=' + value.Value;
    const qsizetype header = FindSection(lines, section);
    if (header < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(u'[' + section + u']');
        lines.append(newLine);
    } else if (const qsizetype line = FindKey(lines, header, value.Key); line >= 0) {
        lines[line] = EntryOf(lines[line])->Key + u'=' + value.Value;
    } else {
        lines.insert(InsertionPoint(lines, header), newLine);
    }
}

} // namespace

TIniFile::TIniFile(const QString& path) : FPath(path)
{
    QFile file(path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileError(
            QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()).toStdString());
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    FLines = SplitLines(text);
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const qsizetype header = FindSection(FLines, section);
    if (header < 0)
        return def;
    const qsizetype line = FindKey(FLines, header, key);
    return line < 0 ? def : EntryOf(FLines[line])->Value;
}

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
    for (const TIniValue& value : values)
        CheckWritable(value);

    QStringList lines = FLines;
    for (const TIniValue& value : values)
        SetValue(lines, section, value);
    // Rewriting identical content would only cost a flush to disk.
    if (lines == FLines && QFileInfo(FPath).isFile())
        return;
    Save(lines);
    FLines = std::move(lines);
}

void TIniFile::CheckWritable(const TIniValue& value) const
{
    const QString& key = value.Key;
    if (key.trimmed().isEmpty() || key != key.trimmed() || key.contains(u'=') || IsComment(key) ||
        key.startsWith(u'[') || HasLineBreak(key))
        Fail(QStringLiteral("invalid key name \"%1\"").arg(key));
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

void TIniFile::Save(const QStringList& lines) const
{
    if (!QFileInfo(FPath).absoluteDir().mkpath(QStringLiteral(".")))
        Fail(QStringLiteral("its folder cannot be created"));
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + "\r\n";
    QSaveFile file(FPath);
    if (!file.open(QIODevice::WriteOnly))
        Fail(file.errorString());
    file.write(bytes);
    if (!file.commit())
        Fail(file.errorString());
}

void TIniFile::Fail(const QString& reason) const
{
    throw EIniFileError(QStringLiteral("Cannot write \"%1\": %2").arg(FPath, reason).toStdString());
}
