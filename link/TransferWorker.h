// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "channels/BandTable.h"
#include "data/RadioData.h"
#include "link/CommPort.h"
#include "link/TransferOwner.h"

#include <atomic>
#include <functional>
#include <memory>

namespace talvex {

// The first radio address where a read-back differs from what a write sent
// (block 0's first piece, blocks 1 to 5, the password piece as the search
// read it); -1 when none does.
int FirstWrittenDifference(const RadioImage &written, const RadioImage &readBack,
                           const std::array<quint8, kPasswordBlockSize> &passwordRead);

// Runs one whole read or write of the radio: finds it on a port, has the
// owner check its password, moves the memory blocks and reports progress.
// One job at a time; a second one is refused while one runs. The job works
// on what it took from the record when it was claimed, so the record itself
// is only ever touched by the owner, on the owner's thread.
class CTransferWorker
{
public:
    using PortFactory = std::function<std::unique_ptr<CCommPort>()>;

    // The factory makes the port the first time one is needed.
    explicit CTransferWorker(PortFactory portFactory);

    // `calls` carries the calls to the owner (null: straight to it); both
    // must outlive the worker's jobs.
    void Init(TransferOwner *owner, const RadioData *data, QString rangeFile,
              OwnerCalls *calls = nullptr);
    // Claims the worker for a job and takes what the job needs from the
    // record; false when a job is already under way. On the owner's thread.
    bool SetMode(TransferMode mode);
    bool IsBusy() const { return m_mode.load() != int(TransferMode::Idle); }
    // Try only this port ("COMn" through the port map, or a device path)
    // instead of searching COM1 to COM10; empty = the search.
    void SetSearchDevice(const QString &device) { m_searchDevice = device; }
    void SetTrace(WireTrace *trace);
    // Applies to the writes from now on.
    void SetWriteSafety(WriteSafety safety) { m_safety = safety; }
    // Resolves COM names anew, so a cable plugged in since the last job is found.
    void SetPortMap(PortMap portMap) { Port().SetPortMap(std::move(portMap)); }

    // The whole job, every Retry included; on the worker thread.
    TransferOutcome Run();
    // Bit n set: COMn could be opened; bit 0 and bits 11 to 15 stay set.
    quint32 ProbePorts();

private:
    // What the record gives a job when it starts.
    struct JobStart
    {
        int comPort = 0;
        int mode = 0;
        RadioImage image; // the block addresses a read asks for
        BandLimits band;
        std::array<quint8, kPasswordBlockSize> passwordCopy{};
    };

    struct Attempt
    {
        TransferOutcome outcome = TransferOutcome::NotStarted;
        bool retry = false;
    };

    Attempt RunAttempt(TransferMode mode);
    bool ReadExchange(RadioFound &found, RadioImage &image, TransferPhase phase);
    Attempt WriteWithSafety(RadioFound &found, const RadioImage &image);
    Attempt VerifyWrite(const RadioImage &written);
    Attempt Fail(TransferFailure failure);
    void ShowCompleted(TransferMode mode);
    void EndAttempt(const Attempt &attempt);
    bool FindRadio(RadioFound &found);
    bool SearchComPorts();
    bool TryComPort(int number, int tryLimit);
    bool SearchDevice();
    bool TryOpen(const QString &name);
    void NoteHeard(const QString &name);
    bool ReadSequence(RadioImage &image, TransferPhase phase);
    bool WriteSequence(const RadioImage &image);
    bool WriteBlockPieces(const MemBlock &block, int pieces);
    bool EndExchange();
    void StartPhase(TransferPhase phase);
    void Step(int increment);
    void SetProgress(int value);
    CCommPort &Port();
    // Tells the owner; the call runs on the owner's side, possibly later.
    void Tell(std::function<void(TransferOwner &)> call);
    // Asks the owner and waits for the answer.
    template <typename Answer> Answer Ask(const std::function<Answer(TransferOwner &)> &question);

    PortFactory m_portFactory;
    std::unique_ptr<CCommPort> m_port;
    TransferOwner *m_owner = nullptr;
    OwnerCalls *m_calls = nullptr;
    const RadioData *m_data = nullptr;
    QString m_rangeFile;
    QString m_searchDevice;
    WireTrace *m_trace = nullptr;
    std::atomic<int> m_mode{int(TransferMode::Idle)};
    JobStart m_job;
    SearchSeen m_seen; // of the last search
    WriteSafety m_safety;
    qint16 m_progress = 0;
};

// The ports of this computer, for a worker: the system's serial device, with COM
// names resolved through `ports` until SetPortMap gives others.
CTransferWorker::PortFactory SystemPortFactory(PortMap ports = {});

} // namespace talvex
