#include "platform/OsRelease.h"

#include <QList>

namespace Platform {

namespace {

// A value in shell quoting: double quotes allow the escapes \" \\ \$ \`,
// single quotes keep everything as is, outside quotes a backslash escapes
// the next character.
QString Unquote(const QString& text)
{
    QString result;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull() && c == quote) {
            quote = QChar();
        } else if (quote.isNull() && (c == u'"' || c == u'\'')) {
            quote = c;
        } else if (c == u'\\' && quote != u'\'' && i + 1 < text.size() &&
                   (quote.isNull() || QStringLiteral("\"\\$`").contains(text.at(i + 1)))) {
            result += text.at(++i);
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

QString OsReleaseValue(const QByteArray& content, const QString& key)
{
    const QString prefix = key + QLatin1Char('=');
    for (const QByteArray& raw : content.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(prefix))
            return Unquote(line.mid(prefix.size()));
    }
    return QString();
}

} // namespace Platform
