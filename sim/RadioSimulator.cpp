// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/RadioSimulator.h"

#include "link/WireTrace.h"
#include "sim/MemoryImage.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace talvex::sim {

namespace {

// Like a radio's receive buffer: beyond this the simulator stops reading,
// so a PC that sends faster than the line is held back by the terminal.
constexpr int kReceiveQueueLimit = 4096;
// Bytes owed to the PC, unwritten or still paced, beyond which reading stops as well, so answers
// cannot pile up without bound.
constexpr int kSendQueueLimit = 65536;
constexpr int kReadChunk = 4096;

qint64 NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Rounds up, so the loop never wakes before a deadline and spins.
int PollTimeoutMs(std::optional<qint64> deadline, qint64 nowNs)
{
    if (!deadline)
        return -1;
    // A deadline 1,500,000 ns away gives 2 ms; one already past gives 0, and no deadline gives -1,
    // which makes poll wait until a descriptor is ready.
    return int(std::max<qint64>(0, (*deadline - nowNs + 999'999) / 1'000'000));
}

QString SystemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

RadioSimulator::RadioSimulator(CloneResponder *responder, LinePacer *pacer, MemoryImage *image,
                               const QString &memoryPath, WireTrace *trace)
    : m_responder(responder), m_pacer(pacer), m_image(image), m_memoryPath(memoryPath),
      m_trace(trace)
{
}

bool RadioSimulator::Run(int masterFd, int stopFd, TalvexError *error)
{
    for (;;) {
        const qint64 now = NowNs();
        // Due work is processed and written before waiting, and the same now feeds the timeout, so
        // nothing due at now is left for a later pass.
        ProcessDue(now);
        if (!WriteMaster(masterFd, error))
            return false;
        pollfd fds[] = {{masterFd, MasterEvents(), 0}, {stopFd, POLLIN, 0}};
        const int ready = poll(fds, 2, PollTimeoutMs(m_pacer->NextDeadline(), now));
        if (ready < 0 && errno != EINTR)
            return Fail(error, SystemError("cannot wait for the terminal"));
        if (ready <= 0)
            continue;
        // The stop descriptor is checked first, so stopping wins even while the terminal has data.
        if (fds[1].revents != 0)
            return true;
        // A hang-up or error is handed to ReadMaster too, so the read turns it into a result
        // instead of poll reporting the same event on every pass.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            if (!ReadMaster(masterFd, error))
                return false;
        }
    }
}

void RadioSimulator::ProcessDue(qint64 nowNs)
{
    // Each byte goes to the responder with its scheduled time, so the responder's frame-gap test
    // measures line time, not loop delay.
    while (const auto received = m_pacer->TakeReceived(nowNs))
        Handle(m_responder->Receive(received->first, received->second), received->second);
    m_unwritten += m_pacer->TakeSendable(nowNs);
}

// Answers are scheduled from the time the byte was received, not from when
// the loop got round to it, so that pacing errors do not add up.
void RadioSimulator::Handle(const ResponderOutput &output, qint64 atNs)
{
    for (const WireFrame &frame : output.frames) {
        if (m_trace)
            m_trace->Record(frame.direction, reinterpret_cast<const quint8 *>(frame.bytes.data()),
                            int(frame.bytes.size()));
        if (frame.direction == WireTrace::Direction::ToPc)
            m_pacer->Send(frame.bytes, atNs);
    }
    // Here the image is saved only after an end command closed a session that stored pieces; a
    // failed save is reported on stderr and serving continues.
    if (!output.writeSessionEnded || m_memoryPath.isEmpty())
        return;
    TalvexError error;
    if (!m_image->Save(m_memoryPath, &error))
        std::fprintf(stderr, "talvex-radiosim: %s\n", qPrintable(error.message));
}

bool RadioSimulator::ReadMaster(int masterFd, TalvexError *error)
{
    char buffer[kReadChunk];
    const ssize_t count = read(masterFd, buffer, sizeof buffer);
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    // A read of zero bytes is treated as a failure, just like an error.
    if (count <= 0)
        return Fail(error, SystemError("cannot read from the terminal"));
    m_pacer->Arrive(QByteArray(buffer, int(count)), NowNs());
    return true;
}

bool RadioSimulator::WriteMaster(int masterFd, TalvexError *error)
{
    if (m_unwritten.isEmpty())
        return true;
    // A partial write removes only what the terminal took; the rest waits for the next POLLOUT.
    const ssize_t count = write(masterFd, m_unwritten.constData(), size_t(m_unwritten.size()));
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    if (count < 0)
        return Fail(error, SystemError("cannot write to the terminal"));
    m_unwritten.remove(0, count);
    return true;
}

short RadioSimulator::MasterEvents() const
{
    // POLLOUT only when something is waiting, else poll would return at once on every pass; POLLIN
    // only below both limits, so excess input stays in the terminal and holds the PC back.
    short events = m_unwritten.isEmpty() ? 0 : POLLOUT;
    if (m_pacer->PendingReceived() < kReceiveQueueLimit &&
        m_unwritten.size() + m_pacer->PendingSent() < kSendQueueLimit)
        events |= POLLIN;
    return events;
}

} // namespace talvex::sim
