/*
 * Turns PO text into a table of translations in one pass. ParsePo cuts the text into lines and
 * hands them to a TPoReader, which picks a handler by the first character and gathers identifiers,
 * strings and flags in its fields until FileEntry stores or drops the entry and resets them.
 * Strings are decoded as bytes and become QString only in FileEntry, so a character may be spread
 * over several escapes or lines. An error marks the current entry as broken instead of stopping
 * the reader, and Finish has to follow the last line.
 */
#include "PoParser.h"

#include <QStringList>
#include <optional>

namespace {

// Where the strings of the current keyword go. Context and the plural forms
// are checked for syntax but not kept.
enum class TTarget
{
    None,
    Discard,
    Original,
    Translation
};

bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

// Nothing for a character that is no hex digit; the caller tests the optional itself, so the digit
// 0 still counts as found.
std::optional<int> HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

std::optional<char> SimpleEscape(char c)
{
    switch (c) {
    case 'n':
        return '\n';
    case 't':
        return '\t';
    case 'r':
        return '\r';
    case 'a':
        return '\a';
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'v':
        return '\v';
    case '"':
    case '\\':
    case '\'':
    case '?':
        return c;
    default:
        return std::nullopt;
    }
}

// Decodes one quoted C string (the whole trimmed text, quotes included) and
// appends its bytes to out. False when the text is not exactly one string.
bool AppendQuoted(QByteArrayView quoted, QByteArray& out)
{
    const qsizetype size = quoted.size();
    if (size < 2 || quoted[0] != '"')
        return false;
    qsizetype i = 1;
    while (i < size) {
        const char c = quoted[i];
        // The closing quote must be the last character: "a" passes, while "a" b fails.
        if (c == '"')
            return i == size - 1;
        if (c != '\\') {
            out.append(c);
            ++i;
            continue;
        }
        if (++i == size)
            return false;
        const char escaped = quoted[i];
        if (const auto simple = SimpleEscape(escaped)) {
            out.append(*simple);
            ++i;
        } else if (IsOctal(escaped)) {
            // Up to three digits: \101 gives 1 * 64 + 0 * 8 + 1 = 65, the letter A. Three digits
            // can reach 511, so the mask keeps the low byte.
            int value = 0;
            for (int digits = 0; digits < 3 && i < size && IsOctal(quoted[i]); ++digits, ++i)
                value = value * 8 + (quoted[i] - '0');
            out.append(static_cast<char>(value & 0xFF));
        } else if (escaped == 'x') {
            int value = 0;
            int digits = 0;
            // Stops after two digits, so at most 255: \x414 gives the byte 65 and then an ordinary
            // 4.
            for (++i; digits < 2 && i < size && HexValue(quoted[i]); ++digits, ++i)
                value = value * 16 + *HexValue(quoted[i]);
            if (digits == 0)
                return false;
            out.append(static_cast<char>(value));
        } else {
            return false;
        }
    }
    // Reached when no closing quote was found; the bytes already appended stay in out, so the
    // caller has to drop the entry.
    return false;
}

// A line-by-line reader of PO syntax that collects one entry at a time and
// files it when the entry ends (a blank line, the start of the next entry, or
// the end of the text).
class TPoReader final
{
public:
    explicit TPoReader(QHash<QString, TPoEntry>& entries) : FEntries(entries) {}

    void ReadLine(QByteArrayView line);
    void Finish() { FileEntry(); }

private:
    void ReadComment(QByteArrayView line);
    void ReadKeyword(QByteArrayView line);
    void ReadString(QByteArrayView quoted);
    void FileEntry();

    // Owned by the caller and must outlive the reader.
    QHash<QString, TPoEntry>& FEntries;
    QStringList FIdentifiers;
    QByteArray FOriginal;
    QByteArray FTranslation;
    TTarget FTarget = TTarget::None;
    bool FHasOriginal = false;
    bool FHasTranslation = false;
    // Kept apart from FHasTranslation, which msgstr[1] sets as well.
    bool FHasFirstForm = false;
    bool FFuzzy = false;
    bool FBroken = false;
};

void TPoReader::ReadLine(QByteArrayView line)
{
    // Also takes off the carriage return of a CRLF line end, so such an empty line still ends an
    // entry.
    line = line.trimmed();
    if (line.isEmpty())
        FileEntry();
    else if (line.startsWith('#'))
        ReadComment(line);
    else if (line.startsWith('"'))
        ReadString(line);
    else
        ReadKeyword(line);
}

void TPoReader::ReadComment(QByteArrayView line)
{
    // Comments come before the keywords of their entry, so one that follows
    // keywords opens the next entry.
    if (FTarget != TTarget::None)
        FileEntry();
    // Other kinds of comment are passed over, among them obsolete "#~" entries.
    if (line.startsWith("#:")) {
        for (const QByteArray& word : line.sliced(2).toByteArray().simplified().split(' ')) {
            if (!word.isEmpty())
                FIdentifiers.append(QString::fromUtf8(word).toLower());
        }
    } else if (line.startsWith("#,")) {
        for (const QByteArray& flag : line.sliced(2).toByteArray().split(',')) {
            if (flag.trimmed() == "fuzzy")
                FFuzzy = true;
        }
    }
}

void TPoReader::ReadKeyword(QByteArrayView line)
{
    qsizetype end = 0;
    while (end < line.size() && line[end] != '"' && line[end] != ' ' && line[end] != '\t')
        ++end;
    const QByteArrayView keyword = line.first(end);
    const QByteArrayView rest = line.sliced(end).trimmed();

    if (keyword == "msgctxt" || keyword == "msgid") {
        // msgctxt stands before msgid, so the msgid after it finds FHasOriginal unset and joins
        // the same entry.
        if (FHasOriginal)
            FileEntry();
        if (keyword == "msgid") {
            FHasOriginal = true;
            FTarget = TTarget::Original;
        } else {
            FTarget = TTarget::Discard;
        }
    } else if (keyword == "msgid_plural" && FHasOriginal && !FHasTranslation) {
        FTarget = TTarget::Discard;
    } else if ((keyword == "msgstr" || keyword.startsWith("msgstr[")) && FHasOriginal) {
        const bool firstForm = keyword == "msgstr" || keyword == "msgstr[0]";
        // A second translation in one entry makes it ambiguous: none is used.
        if (firstForm && FHasFirstForm)
            FBroken = true;
        FHasFirstForm = FHasFirstForm || firstForm;
        FTarget = firstForm ? TTarget::Translation : TTarget::Discard;
        FHasTranslation = true;
    } else {
        // FTarget stays as it was; the flag alone bars the entry, and lasts until FileEntry clears
        // it.
        FBroken = true;
        return;
    }
    // A keyword without a string on its line gives an empty rest, which breaks the entry.
    ReadString(rest);
}

void TPoReader::ReadString(QByteArrayView quoted)
{
    QByteArray discarded;
    QByteArray* out = nullptr;
    switch (FTarget) {
    case TTarget::None:
        FBroken = true;
        return;
    case TTarget::Discard:
        out = &discarded;
        break;
    case TTarget::Original:
        out = &FOriginal;
        break;
    case TTarget::Translation:
        out = &FTranslation;
        break;
    }
    if (!AppendQuoted(quoted, *out))
        FBroken = true;
}

void TPoReader::FileEntry()
{
    // A NUL (written "\0" or "\x00") would cut or garble a caption.
    const bool usable = !FBroken && !FFuzzy && FHasTranslation && !FOriginal.isEmpty() &&
                        !FTranslation.isEmpty() && !FOriginal.contains('\0') &&
                        !FTranslation.contains('\0');
    // The header has an empty msgid, so the test for an empty original drops it.
    if (usable) {
        const TPoEntry entry{QString::fromUtf8(FOriginal), QString::fromUtf8(FTranslation)};
        for (const QString& identifier : std::as_const(FIdentifiers)) {
            if (!FEntries.contains(identifier))
                FEntries.insert(identifier, entry);
        }
    }
    // Reset for dropped entries too, or their identifiers would pass to the next entry.
    FIdentifiers.clear();
    FOriginal.clear();
    FTranslation.clear();
    FTarget = TTarget::None;
    FHasOriginal = false;
    FHasTranslation = false;
    FHasFirstForm = false;
    FFuzzy = false;
    FBroken = false;
}

} // namespace

QHash<QString, TPoEntry> ParsePo(QByteArrayView content)
{
    // Left in place, the UTF-8 byte order mark would make the first line an unknown keyword and
    // break its entry.
    if (content.startsWith("\xEF\xBB\xBF"))
        content = content.sliced(3);

    QHash<QString, TPoEntry> entries;
    TPoReader reader(entries);
    while (!content.isEmpty()) {
        const qsizetype end = content.indexOf('\n');
        reader.ReadLine(end < 0 ? content : content.first(end));
        content = end < 0 ? QByteArrayView() : content.sliced(end + 1);
    }
    // Files an entry that no blank line follows.
    reader.Finish();
    return entries;
}
