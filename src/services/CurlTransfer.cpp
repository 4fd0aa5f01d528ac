/*
 * Runs a request on a libcurl easy handle and keeps the reply in memory, within the limits of the
 * settings. The constructor sets the options and gives the three callbacks one shared TState.
 * Perform() resets that state and blocks while ReceiveBody and ReceiveHeader fill it and Progress
 * watches for abandonment and silence. The accessors then read the result, with Full() and
 * Stalled() telling why a transfer was cut short.
 */
#include "services/CurlTransfer.h"

#include <chrono>
#include <mutex>

using TSteadyClock = std::chrono::steady_clock;

// libcurl holds a raw pointer to this as the callbacks' user data, so it must stay at one address
// and outlive each transfer.
struct TCurlTransfer::TState
{
    TTransferSettings Settings;
    QByteArray Body;
    QList<QByteArray> Headers;
    TSteadyClock::time_point LastData = TSteadyClock::now();
    bool Full = false;
    bool Stalled = false;
};

namespace {

constexpr long kConnectTimeoutMs = 10000;

size_t ReceiveBody(char* data, size_t size, size_t count, void* user)
{
    auto& state = *static_cast<TCurlTransfer::TState*>(user);
    state.LastData = TSteadyClock::now();
    const auto length = static_cast<qsizetype>(size * count);
    const qsizetype limit = state.Settings.BodyLimit;
    qsizetype used = 0;
    // The limit is tested before each piece, so the body can pass it by up to one piece. With
    // BodyLimit 100 and ReadSize 40, 200 bytes are appended up to 40, 80, then 120, and Full is
    // set; a body of exactly 100 is not full. ReadSize must be above zero, or the loop never
    // advances.
    while (used < length && state.Body.size() <= limit) {
        const qsizetype piece = std::min(state.Settings.ReadSize, length - used);
        state.Body.append(data + used, piece);
        used += piece;
    }
    if (state.Body.size() > limit) {
        // Returning less than offered ends the transfer.
        state.Full = true;
        return 0;
    }
    return size * count;
}

size_t ReceiveHeader(char* data, size_t size, size_t count, void* user)
{
    auto& state = *static_cast<TCurlTransfer::TState*>(user);
    state.LastData = TSteadyClock::now();
    QByteArray line(data, qsizetype(size * count));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // A status line starts the headers of another response (after 100 Continue).
    if (line.startsWith("HTTP/"))
        state.Headers.clear();
    else if (!line.isEmpty())
        state.Headers << line;
    return size * count;
}

// Called by libcurl at least once a second; a non-zero result ends the transfer.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& state = *static_cast<TCurlTransfer::TState*>(user);
    // An abandoned transfer leaves here before Stalled is worked out, so the two endings can be
    // told apart.
    if (state.Settings.Abandon != nullptr && state.Settings.Abandon->load())
        return 1;
    // Silence counts from the start of Perform(), so time spent connecting is idle time too: an
    // IdleTimeoutMs of 5000 can end a transfer before kConnectTimeoutMs does.
    state.Stalled = TSteadyClock::now() - state.LastData >=
                    std::chrono::milliseconds(state.Settings.IdleTimeoutMs);
    return state.Stalled ? 1 : 0;
}

void InitialiseCurl()
{
    // The global set-up must precede the first easy handle; call_once makes other threads wait
    // until it is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

TCurlTransfer::TCurlTransfer(const TTransferSettings& settings)
    : FState(std::make_unique<TState>()), FUserAgent(QByteArrayLiteral("Notavo/" NOTAVO_VERSION)),
      FCaFile(settings.CaFile.toLocal8Bit())
{
    InitialiseCurl();
    FState->Settings = settings;
    // A null handle is caught by the first Set(), which clears FReady for good, so Perform() never
    // reaches libcurl with it.
    FHandle.reset(curl_easy_init());
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!FCaFile.isEmpty())
        Set(CURLOPT_CAINFO, FCaFile.constData());
    Set(CURLOPT_USERAGENT, FUserAgent.constData());
    // Keeps libcurl from using signals for its timeouts, which would not suit a program with
    // several threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    Set(CURLOPT_TIMEOUT_MS, settings.TotalTimeoutMs);
    Set(CURLOPT_WRITEFUNCTION, &ReceiveBody);
    Set(CURLOPT_WRITEDATA, FState.get());
    Set(CURLOPT_HEADERFUNCTION, &ReceiveHeader);
    Set(CURLOPT_HEADERDATA, FState.get());
    Set(CURLOPT_XFERINFOFUNCTION, &Progress);
    Set(CURLOPT_XFERINFODATA, FState.get());
    // libcurl calls Progress only when this is 0; without it neither Abandon nor the idle timeout
    // would work.
    Set(CURLOPT_NOPROGRESS, 0L);
}

TCurlTransfer::~TCurlTransfer() = default;

CURLcode TCurlTransfer::Perform()
{
    if (!FReady)
        return CURLE_FAILED_INIT;
    FState->Body.clear();
    FState->Headers.clear();
    FState->Full = false;
    FState->Stalled = false;
    FState->LastData = TSteadyClock::now();
    return curl_easy_perform(FHandle.get());
}

long TCurlTransfer::Status() const
{
    long status = 0;
    if (!FHandle || curl_easy_getinfo(FHandle.get(), CURLINFO_RESPONSE_CODE, &status) != CURLE_OK)
        return 0;
    return status;
}

const QByteArray& TCurlTransfer::Body() const
{
    return FState->Body;
}

QByteArray TCurlTransfer::TakeBody()
{
    return std::move(FState->Body);
}

bool TCurlTransfer::Full() const
{
    return FState->Full;
}

bool TCurlTransfer::Stalled() const
{
    return FState->Stalled;
}

const QList<QByteArray>& TCurlTransfer::HeaderLines() const
{
    return FState->Headers;
}
