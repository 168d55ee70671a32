#pragma once

#include "channels/BandTable.h"
#include "data/RadioData.h"
#include "link/CommPort.h"
#include "link/TransferOwner.h"

#include <atomic>
#include <functional>
#include <memory>

namespace talvex {

// Runs one whole read or write of the radio: finds it on a port, has the
// owner check its password, moves the memory blocks and reports progress.
// One job at a time; a second one is refused while one runs.
class CTransferWorker
{
public:
    using PortFactory = std::function<std::unique_ptr<CCommPort>()>;

    // The factory makes the port the first time one is needed.
    explicit CTransferWorker(PortFactory portFactory);

    void Init(TransferOwner *owner, RadioData *data, QString rangeFile);
    // Claims the worker for a job; false when one is already under way.
    bool SetMode(TransferMode mode);
    bool IsBusy() const { return m_mode.load() != int(TransferMode::Idle); }
    // Search only this device (a path) instead of COM ports; empty = ports.
    void SetSearchDevice(const QString &device) { m_searchDevice = device; }
    void SetTrace(WireTrace *trace);

    // The whole job; on the worker thread.
    TransferOutcome Run();
    // Bit n set: COMn could be opened; bit 0 and bits 11 to 15 stay set.
    quint32 ProbePorts();

private:
    // What a search and a read produce before it reaches the record.
    struct Stage
    {
        std::array<MemBlock, kSettingsBlock + 1> blocks{};
        BandLimits band;
        std::array<quint8, kPasswordBlockSize> passwordCopy{};
    };

    TransferOutcome RunJob(TransferMode mode);
    TransferOutcome Fail(TransferFailure failure);
    bool FindRadio(Stage &stage);
    bool SearchComPorts();
    bool SearchDevice();
    bool ReadSequence(Stage &stage);
    bool WriteSequence();
    bool WriteBlockPieces(const MemBlock &block, int pieces);
    bool EndExchange();
    void CommitSearch(const Stage &stage);
    void CommitRead(const Stage &stage);
    void Step(int increment);
    void SetProgress(int value);
    CCommPort &Port();

    PortFactory m_portFactory;
    std::unique_ptr<CCommPort> m_port;
    TransferOwner *m_owner = nullptr;
    RadioData *m_data = nullptr;
    QString m_rangeFile;
    QString m_searchDevice;
    WireTrace *m_trace = nullptr;
    std::atomic<int> m_mode{int(TransferMode::Idle)};
    qint16 m_progress = 0;
};

} // namespace talvex
