/*
 * Turns requests and answers into single lines and back, and derives the socket's path from the
 * lock folder. EncodeRequest and DecodeRequest share one table of verbs, and TakesText decides for
 * both whether a text follows. The answer functions share their prefixes in the same way. The
 * decoders expect the line end to be removed already, while the encoders add it.
 */
#include "shell/ControlProtocol.h"

#include <QStringDecoder>
#include <QUuid>
#include <algorithm>
#include <array>
#include <utility>

namespace ControlProtocol {

namespace {

// A verb without an entry here would be sent as an empty word and never recognised on arrival.
constexpr std::array<std::pair<TVerb, const char*>, 8> kVerbs{{{TVerb::Toggle, "toggle"},
                                                               {TVerb::Show, "show"},
                                                               {TVerb::Hide, "hide"},
                                                               {TVerb::Add, "add"},
                                                               {TVerb::QuickAdd, "quickadd"},
                                                               {TVerb::Restore, "restore"},
                                                               {TVerb::Import, "import"},
                                                               {TVerb::Sync, "sync"}}};

// The verbs followed by a space and a text.
bool TakesText(TVerb verb)
{
    return verb == TVerb::Add || verb == TVerb::QuickAdd || verb == TVerb::Restore ||
           verb == TVerb::Import;
}

const QByteArray kOk = QByteArrayLiteral("ok");
const QByteArray kOkWithOutput = QByteArrayLiteral("ok ");
const QByteArray kError = QByteArrayLiteral("error ");

bool IsId(const QByteArray& id)
{
    // Spaces are excluded because a space ends the id within the line.
    return !id.isEmpty() && id.size() <= kMaxId && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-';
    });
}

} // namespace

QString ControlFolder(const QString& lockFolder)
{
    return lockFolder + QLatin1Char('/') + QLatin1StringView(kInstanceName) + QStringLiteral(".d");
}

QString SocketPath(const QString& lockFolder)
{
    return ControlFolder(lockFolder) + QStringLiteral("/control");
}

QByteArray NewRequestId()
{
    // Id128 gives 32 hexadecimal digits without braces or hyphens, which IsId accepts.
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

QByteArray EncodeRequest(const TRequest& request)
{
    QByteArray line;
    if (!request.Id.isEmpty())
        line = QByteArrayLiteral("#") + request.Id + ' ';
    for (const auto& [verb, word] : kVerbs) {
        if (verb == request.Verb)
            line += word;
    }
    if (TakesText(request.Verb))
        line += ' ' + request.Text.toUtf8();
    return line + '\n';
}

std::optional<TRequest> DecodeRequest(const QByteArray& line)
{
    QByteArray id;
    QByteArray rest = line;
    if (line.startsWith('#')) {
        const qsizetype end = line.indexOf(' ');
        // For "#ab show" the space is at 3, so the id is the 2 bytes "ab" and the rest is "show".
        // Without a space, end is -1 and the line is refused before the id is used.
        id = line.mid(1, end - 1);
        if (end < 0 || !IsId(id))
            return std::nullopt;
        rest = line.mid(end + 1);
    }
    auto decoder = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(rest);
    // The decoder replaces invalid bytes instead of stopping, so the error must be asked for or
    // altered text would pass.
    if (decoder.hasError())
        return std::nullopt;
    for (const auto& [verb, word] : kVerbs) {
        const QLatin1StringView name(word);
        // The space is part of the match: "add milk" gives the text "milk" and "add " an empty
        // one, but a bare "add" is refused.
        if (TakesText(verb) && text.startsWith(name + QLatin1Char(' ')))
            return TRequest{verb, text.mid(name.size() + 1), id};
        // Compared whole, so "show" followed by anything, even a space, is refused.
        if (!TakesText(verb) && text == name)
            return TRequest{verb, {}, id};
    }
    return std::nullopt;
}

QByteArray EncodeAnswer(const TAnswer& answer)
{
    // A line end inside the text would end the answer early for its reader.
    const auto oneLine = [](QString text) {
        return text.replace(QLatin1Char('\r'), QLatin1Char(' '))
            .replace(QLatin1Char('\n'), QLatin1Char(' '))
            .toUtf8();
    };
    QByteArray line = kOk;
    if (!answer.Error.isEmpty())
        line = kError + oneLine(answer.Error);
    else if (!answer.Output.isEmpty())
        line = kOkWithOutput + oneLine(answer.Output);
    // At most 4095 bytes are kept, so that the line end still fits within kMaxAnswer.
    return line.left(kMaxAnswer - 1) + '\n';
}

TAnswer DecodeAnswer(const QByteArray& line)
{
    if (line == kOk)
        return {};
    if (line.startsWith(kOkWithOutput))
        return {{}, QString::fromUtf8(line.mid(kOkWithOutput.size()))};
    if (line.startsWith(kError))
        return {QString::fromUtf8(line.mid(kError.size()))};
    return {QStringLiteral("unexpected answer from the running Notavo")};
}

} // namespace ControlProtocol
