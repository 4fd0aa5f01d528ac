#include "services/Transfer.h"

#include "TempAppData.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A loopback port where nothing listens: the transfer runs and fails there.
TTransferRequest Unreachable()
{
    TTransferRequest request;
    request.Url = "http://127.0.0.1:9/version.txt";
    request.Protocols = "http";
    request.Direct = true;
    return request;
}

} // namespace

TEST(Transfer, ModuleOfTheProgramCarriesTheRequest)
{
    const std::unique_ptr<TTransfer> transfer = OpenTransfer({});
    const TTransferReply reply = transfer->Perform(Unreachable());
    EXPECT_FALSE(reply.Completed);
    EXPECT_EQ(reply.Status, 0);
    // libcurl's own reason, not the loader's.
    EXPECT_FALSE(reply.Error.isEmpty());
    EXPECT_FALSE(reply.Error.contains(QStringLiteral("module"))) << reply.Error.toStdString();
}

TEST(Transfer, MissingModuleFailsEveryRequestWithTheReasonAndJournalsIt)
{
    TempAppData appData;
    const std::unique_ptr<TTransfer> transfer = OpenTransfer({}, "libnotavo_absent.so");
    for (int round = 0; round < 2; ++round) {
        const TTransferReply reply = transfer->Perform(Unreachable());
        EXPECT_FALSE(reply.Completed);
        EXPECT_FALSE(reply.Full);
        EXPECT_EQ(reply.Status, 0);
        EXPECT_TRUE(reply.Body.isEmpty());
        EXPECT_TRUE(reply.Error.startsWith(
            QStringLiteral("the module libnotavo_absent.so cannot be loaded (")))
            << reply.Error.toStdString();
    }
    const QByteArray journal = ReadAll(appData.UserFolder() + QStringLiteral("Notavo.log"));
    EXPECT_EQ(journal.count("libnotavo_absent.so cannot be loaded"), 1) << journal.constData();
}
