/*
 * Reads lines of the form name=value and accepts them only with the expected product, a version
 * and an https page. The values are kept as views into the caller's buffer and copied into strings
 * at the end.
 */
#include "update/VersionFile.h"

#include <array>
#include <optional>

namespace {

bool IsBlank(char c)
{
    // Without the cast, bytes of UTF-8 letters could be negative and be trimmed as blanks.
    return static_cast<unsigned char>(c) <= 0x20;
}

QByteArrayView Trimmed(QByteArrayView value)
{
    while (!value.isEmpty() && IsBlank(value.front()))
        value = value.sliced(1);
    while (!value.isEmpty() && IsBlank(value.back()))
        value.chop(1);
    return value;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Letter case is ignored for ASCII letters only; every other byte must match.
bool SameText(QByteArrayView a, QByteArrayView lower)
{
    // The second text must already be lower case, as only the first is converted.
    if (a.size() != lower.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != lower[i])
            return false;
    }
    return true;
}

enum TKey
{
    kVersion,
    kPage,
    kProduit,
    kKeyCount
};

constexpr std::array<QByteArrayView, kKeyCount> kKeyNames{"version", "page", "produit"};

} // namespace

bool ParseVersionFile(QByteArrayView text, QString& version, QString& page)
{
    std::array<std::optional<QByteArrayView>, kKeyCount> values;
    qsizetype start = 0;
    // A start equal to the size gives one last empty line, after which start passes the size and
    // the loop ends.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const QByteArrayView line = text.sliced(start, end - start);
        for (qsizetype equals = 0; equals < line.size(); ++equals) {
            if (line[equals] != '=')
                continue;
            // The name is not trimmed: "version= 2" gives "2", while "version =2" is not
            // recognised.
            const QByteArrayView name = line.first(equals);
            for (int key = 0; key < kKeyCount; ++key) {
                // The first line with a name wins, even when its value is empty.
                if (!values[key] && SameText(name, kKeyNames[key]))
                    values[key] = Trimmed(line.sliced(equals + 1));
            }
            // Only the first "=" splits the line, so a page address may contain more of them.
            break;
        }
        // CR LF is one line break.
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }

    const auto valueOf = [&values](TKey key) { return values[key].value_or(QByteArrayView()); };
    version = QString::fromUtf8(valueOf(kVersion));
    page = QString::fromUtf8(valueOf(kPage));
    // Both outputs are already set here, so they may hold text even when the result is false.
    return SameText(valueOf(kProduit), "notavo") && !version.isEmpty() &&
           valueOf(kPage).startsWith("https://");
}
