#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <memory>

// One accepted connection of the control socket, over its descriptor: it
// gathers what comes, at most a bounded number of bytes, then writes one
// answer and closes. It deletes itself once closed.
class TControlConnection final : public QObject
{
    Q_OBJECT

public:
    // Takes over the connected, non-blocking descriptor.
    TControlConnection(qintptr descriptor, qsizetype maxReceived, QObject* parent);
    ~TControlConnection() override;
    TControlConnection(const TControlConnection&) = delete;
    TControlConnection& operator=(const TControlConnection&) = delete;

    // What came so far, at most maxReceived bytes.
    const QByteArray& Received() const { return FReceived; }
    // Reads what came meanwhile without blocking, and emits Arrived when
    // anything did. Closes when the other end did.
    void Receive();
    // Reads nothing more: what comes from now on stays unread.
    void StopReceiving();
    // Writes the answer, as the other end takes it, then closes.
    void Finish(const QByteArray& answer);
    // Closes at once, unanswered.
    void Abort();

Q_SIGNALS:
    void Arrived();

private:
    void Send();

    qintptr FDescriptor;
    qsizetype FMaxReceived;
    QByteArray FReceived;
    QByteArray FAnswer;
    QSocketNotifier FReadable;
    std::unique_ptr<QSocketNotifier> FWritable;
};
