#include "exchange/ExchangeText.h"

#include "exchange/ExchangeError.h"

#include <QStringDecoder>
#include <QTimeZone>

QStringList Utf8Lines(const QByteArray& data)
{
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList lines;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // Only the file's first byte-order mark is a mark; one that starts a
        // later line is text.
        auto decoder =
            QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(line);
        if (decoder.hasError())
            throw EExchangeError(int(lines.size()) + 1, QStringLiteral("the text is not UTF-8"));
        lines.append(std::move(text));
    }
    // The line end of the last line opens no line of its own.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString Utf8Text(QByteArrayView bytes)
{
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
        .decode(bytes);
}

QString IsoDay(TDateTime value)
{
    return value > 0 ? QDateFromDateTime(value).toString(Qt::ISODate) : QString();
}

QString IsoMoment(TDateTime value)
{
    return value > 0 ? QDateTimeFromDateTime(value).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                     : QString();
}

std::optional<TDateTime> DayOfIso(QStringView text)
{
    const QDate day = QDate::fromString(text.toString(), QStringLiteral("yyyy-MM-dd"));
    if (text.size() != 10 || !day.isValid())
        return std::nullopt;
    return DateTimeFromQDate(day);
}

std::optional<TDateTime> MomentOfIso(QStringView text)
{
    const QDateTime moment =
        QDateTime::fromString(text.toString(), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (text.size() != 19 || !moment.isValid())
        return std::nullopt;
    return DateTimeFromQDateTime(moment);
}

TDateTime WholeSecond(TDateTime value)
{
    const QDateTime moment = QDateTimeFromDateTime(value);
    if (value <= 0 || !moment.isValid())
        return value;
    return DateTimeFromQDateTime(moment.addMSecs(-moment.time().msec()));
}
