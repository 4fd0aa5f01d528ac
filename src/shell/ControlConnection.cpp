/*
 * Drives one accepted socket: Receive gathers bytes in FReceived and emits Arrived, the listener
 * answers through Finish, and Send writes FAnswer over as many rounds as it takes. The end of the
 * other side, a failed write and a fully written answer all lead to Abort. FDescriptor is the
 * shared state: -1 means closed.
 */
#include "shell/ControlConnection.h"

#include "platform/ControlChannel.h"

#include <QPointer>
#include <algorithm>

TControlConnection::TControlConnection(qintptr descriptor, qsizetype maxReceived, QObject* parent)
    : QObject(parent), FDescriptor(descriptor), FMaxReceived(maxReceived),
      FReadable(descriptor, QSocketNotifier::Read)
{
    connect(&FReadable, &QSocketNotifier::activated, this, &TControlConnection::Receive);
}

TControlConnection::~TControlConnection()
{
    FReadable.setEnabled(false);
    FWritable.reset();
    if (FDescriptor >= 0)
        Platform::CloseConnection(FDescriptor);
}

void TControlConnection::Receive()
{
    if (FDescriptor < 0 || !FReadable.isEnabled())
        return;
    const qsizetype before = FReceived.size();
    bool ended = false;
    while (FReceived.size() < FMaxReceived) {
        char chunk[4096];
        // Capped so the buffer never passes the limit: with 65000 of 65536 bytes held, 536 are
        // asked for.
        const qsizetype room = std::min<qsizetype>(FMaxReceived - FReceived.size(), sizeof chunk);
        const qsizetype read = Platform::ReceiveSome(FDescriptor, chunk, room);
        // Zero means nothing more for now; a negative result counts as the end.
        if (read <= 0) {
            ended = read < 0;
            break;
        }
        FReceived.append(chunk, read);
    }
    // Full: the reader decides; nothing more is read meanwhile.
    if (FReceived.size() >= FMaxReceived)
        FReadable.setEnabled(false);
    // The reader may answer, close or even run a loop that ends this
    // connection before it returns.
    const QPointer<TControlConnection> alive(this);
    if (FReceived.size() > before)
        Q_EMIT Arrived();
    // Bytes that came just before the end were delivered above. A reader that took its request has
    // disabled FReadable, which keeps the connection open for its answer.
    if (alive && ended && FReadable.isEnabled())
        Abort();
}

void TControlConnection::StopReceiving()
{
    FReadable.setEnabled(false);
}

void TControlConnection::Finish(const QByteArray& answer)
{
    StopReceiving();
    FAnswer = answer;
    Send();
}

void TControlConnection::Send()
{
    while (FDescriptor >= 0 && !FAnswer.isEmpty()) {
        const qsizetype written =
            Platform::SendSome(FDescriptor, FAnswer.constData(), FAnswer.size());
        if (written < 0)
            break;
        if (written == 0) {
            // The other end's buffer is full: go on when it takes more.
            if (!FWritable) {
                FWritable = std::make_unique<QSocketNotifier>(FDescriptor, QSocketNotifier::Write);
                connect(FWritable.get(), &QSocketNotifier::activated, this,
                        &TControlConnection::Send);
            }
            return;
        }
        FAnswer.remove(0, written);
    }
    Abort();
}

void TControlConnection::Abort()
{
    FReadable.setEnabled(false);
    FWritable.reset();
    if (FDescriptor >= 0)
        Platform::CloseConnection(FDescriptor);
    // Keeps a second Abort, or the destructor, from closing a number that another file may have
    // been given meanwhile.
    FDescriptor = -1;
    // Deferred, because Abort can run inside a slot called by this object's own notifiers.
    deleteLater();
}
