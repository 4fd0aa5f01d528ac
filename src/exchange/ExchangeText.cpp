#include "exchange/ExchangeText.h"

#include "exchange/ExchangeError.h"
#include "store/TaskLimits.h"

#include <QStringDecoder>
#include <QTimeZone>
#include <cmath>

namespace {

// The line of the first byte that is not UTF-8 (the first line when none is).
int FirstLineNotUtf8(QByteArrayView bytes)
{
    int line = 1;
    for (qsizetype start = 0; start <= bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes.sliced(start, end - start));
        if (decoder.hasError())
            return line;
        start = end + 1;
    }
    return 1;
}

} // namespace

QString Utf8Document(const QByteArray& data)
{
    QByteArrayView bytes(data);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Only the file's first byte-order mark is a mark; one that starts a
    // later line is text.
    auto decoder =
        QStringDecoder(QStringDecoder::Utf8,
                       QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw EExchangeError(FirstLineNotUtf8(bytes), QStringLiteral("the text is not UTF-8"));
    return text;
}

QStringList Utf8Lines(const QByteArray& data)
{
    QStringList lines = Utf8Document(data).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // The line end of the last line opens no line of its own.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void CheckFieldSize(QStringView value, int line)
{
    // A UTF-16 unit takes at most three UTF-8 bytes: most texts need no count.
    if (value.size() * 3 <= TaskLimits::kMaxFieldBytes ||
        value.toUtf8().size() <= TaskLimits::kMaxFieldBytes)
        return;
    throw EExchangeError(line, QStringLiteral("a text or note is longer than %1 MiB, the most a "
                                              "task holds")
                                   .arg(TaskLimits::kMaxFieldBytes >> 20));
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

// A date-time is local wall-clock time: a moment is read and cut to the
// second without a time zone, which would cost a look at the system's zone
// for every task of a large file.

std::optional<TDateTime> MomentOfIso(QStringView text)
{
    if (text.size() != 19 || text[10] != QLatin1Char('T') || !DayOfIso(text.first(10)) ||
        !QTime::fromString(text.sliced(11).toString(), QStringLiteral("HH:mm:ss")).isValid())
        return std::nullopt;
    return DateTimeFromStoredText(text.toLatin1().toStdString());
}

TDateTime WholeSecond(TDateTime value)
{
    if (value <= 0 || !IsRepresentable(value))
        return value;
    const double days = std::trunc(value);
    const double msecs = std::round((value - days) * 86400000.0);
    return days + (msecs - std::fmod(msecs, 1000.0)) / 86400000.0;
}
