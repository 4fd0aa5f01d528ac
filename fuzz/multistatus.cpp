// The WebDAV multistatus reader: any bytes are read or refused with
// EMultistatusError, without undefined behaviour; statuses are 0 or
// three-digit codes; the same bytes always give the same result.
#include "sync/Multistatus.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

const QUrl kRequest(QStringLiteral("https://dav.example/calendars/user/tasks/"));

std::optional<TMultistatus> Read(const QByteArray& body)
{
    try {
        return ReadMultistatus(body, kRequest);
    } catch (const EMultistatusError&) {
        return std::nullopt;
    }
}

bool ValidStatus(int status)
{
    return status == 0 || (status >= 100 && status <= 999);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<TMultistatus> reply = Read(body);
    if (reply) {
        for (const TDavResponse& response : reply->Responses)
            FUZZ_CHECK(ValidStatus(response.Status));
    }
    const std::optional<TMultistatus> again = Read(body);
    FUZZ_CHECK(again.has_value() == reply.has_value());
    if (reply) {
        FUZZ_CHECK(again->SyncToken == reply->SyncToken);
        FUZZ_CHECK(again->Responses.size() == reply->Responses.size());
        for (qsizetype i = 0; i < reply->Responses.size(); ++i) {
            FUZZ_CHECK(again->Responses[i].Href == reply->Responses[i].Href);
            FUZZ_CHECK(again->Responses[i].Properties.ETag == reply->Responses[i].Properties.ETag);
        }
    }
    return 0;
}
