/*
 * Hands callers a working transfer object whether or not the module loads, so that they need no
 * null check and meet a load failure as the Error of a reply.
 */
#include "services/Transfer.h"

#include "platform/ProgramModule.h"
#include "services/Journal.h"

namespace {

// Stands in for the module that could not be loaded: every request fails
// with the loader's reason.
class TMissingTransfer final : public TTransfer
{
public:
    explicit TMissingTransfer(QString reason) : FReason(std::move(reason)) {}
    TTransferReply Perform(const TTransferRequest&) override
    {
        // Completed keeps its default of false and Status its 0, so the reply reads as a failed
        // request.
        TTransferReply reply;
        reply.Error = FReason;
        return reply;
    }

private:
    QString FReason;
};

} // namespace

std::unique_ptr<TTransfer> OpenTransfer(const TTransferSettings& settings, const char* module)
{
    using TOpen = TTransfer* (*)(const TTransferSettings&);
    std::string error;
    // The cast is unchecked: TOpen must keep the signature of NotavoOpenTransfer in the module.
    const auto open =
        reinterpret_cast<TOpen>(Platform::ProgramModuleEntry(module, "NotavoOpenTransfer", &error));
    if (open != nullptr)
        return std::unique_ptr<TTransfer>(open(settings));
    const QString reason = QStringLiteral("the module ") + QString::fromUtf8(module) +
                           QStringLiteral(" cannot be loaded (") + QString::fromStdString(error) +
                           QLatin1Char(')');
    WriteJournal(reason);
    return std::make_unique<TMissingTransfer>(reason);
}
