#include "link/TransferWorker.h"

#include "link/CloneProtocol.h"

namespace talvex {

namespace {

constexpr int kFirstPortTryLimit = 20;
constexpr int kOtherPortTryLimit = 1;
constexpr int kStep = 21;
constexpr int kProgressComplete = 100;
constexpr int kBlock0Reads = 2;
constexpr int kBlock5Reads = 4;
constexpr int kPiecesPerBlock = kBlockDataSize / clone::kPieceSize;
constexpr int kPasswordPieceOffset = 16;
constexpr quint32 kAllPortsMask = 0xFFFF;

} // namespace

CTransferWorker::CTransferWorker(PortFactory portFactory) : m_portFactory(std::move(portFactory)) {}

void CTransferWorker::Init(TransferOwner *owner, RadioData *data, QString rangeFile)
{
    m_owner = owner;
    m_data = data;
    m_rangeFile = std::move(rangeFile);
    Port();
}

bool CTransferWorker::SetMode(TransferMode mode)
{
    int idle = int(TransferMode::Idle);
    return m_mode.compare_exchange_strong(idle, int(mode));
}

void CTransferWorker::SetTrace(WireTrace *trace)
{
    m_trace = trace;
    Port().SetTrace(trace);
}

CCommPort &CTransferWorker::Port()
{
    if (!m_port) {
        m_port = m_portFactory();
        m_port->SetTrace(m_trace);
    }
    return *m_port;
}

TransferOutcome CTransferWorker::Run()
{
    m_progress = 0;
    const auto mode = TransferMode(m_mode.load());
    TransferOutcome outcome = TransferOutcome::NotStarted;
    if (mode == TransferMode::Read || mode == TransferMode::Write)
        outcome = RunJob(mode);
    Port().CloseIfOpen();
    m_mode = int(TransferMode::Idle);
    SetProgress(0);
    return outcome;
}

TransferOutcome CTransferWorker::RunJob(TransferMode mode)
{
    Stage stage;
    std::copy_n(m_data->Blocks.begin(), stage.blocks.size(), stage.blocks.begin());
    stage.band = {m_data->BandLow, m_data->BandHigh};
    stage.passwordCopy = m_data->PasswordCopy;
    if (!FindRadio(stage)) {
        const TransferOutcome outcome = Fail(TransferFailure::RadioNotFound);
        m_owner->RadioNotFound();
        return outcome;
    }
    if (mode == TransferMode::Write)
        CommitSearch(stage);
    const RadioPasswordBytes password = RadioPasswordFromBlock(stage.passwordCopy);
    if (m_owner->CheckPassword(mode, password) != 1)
        return TransferOutcome::PasswordRefused;
    if (!FindRadio(stage))
        return TransferOutcome::RadioLost;
    if (mode == TransferMode::Write)
        CommitSearch(stage);
    const bool moved = mode == TransferMode::Read ? ReadSequence(stage) : WriteSequence();
    if (!moved)
        return Fail(TransferFailure::TransferFailed);
    if (mode == TransferMode::Read) {
        CommitRead(stage);
        m_owner->ReadDone();
    }
    m_owner->ShowCompleted(mode);
    return TransferOutcome::Completed;
}

// The failure box; Retry runs the whole job again, nested, as a new job.
TransferOutcome CTransferWorker::Fail(TransferFailure failure)
{
    const TransferOutcome outcome = failure == TransferFailure::RadioNotFound
                                        ? TransferOutcome::RadioNotFound
                                        : TransferOutcome::TransferFailed;
    if (!m_owner->AskRetry(failure))
        return outcome;
    return Run();
}

bool CTransferWorker::FindRadio(Stage &stage)
{
    Step(1);
    const bool found = m_searchDevice.isEmpty() ? SearchComPorts() : SearchDevice();
    if (!found)
        return false;
    quint8 ident[clone::kIdentSize] = {};
    if (!Port().Identify(ident))
        return false;
    FindBandByCode(m_data->Mode, ident[0], m_rangeFile, stage.band);
    return Port().ReadPasswordBlock(stage.passwordCopy.data());
}

// The stored port first with the long try limit, then COM1 to COM10 in order
// without it, with the short one.
bool CTransferWorker::SearchComPorts()
{
    CCommPort &port = Port();
    const int stored = m_data->ComPort;
    int tryLimit = kFirstPortTryLimit;
    bool firstPass = true;
    int number = stored;
    while (number <= kLastPort) {
        if (port.OpenPort(PortName(number))) {
            if (port.Handshake(tryLimit)) {
                m_data->ComPort = number;
                return true;
            }
            Step(1);
        }
        port.ClosePort();
        if (firstPass) {
            number = kFirstPort;
            tryLimit = kOtherPortTryLimit;
            firstPass = false;
        } else {
            ++number;
        }
        if (number == stored)
            ++number;
    }
    return false;
}

bool CTransferWorker::SearchDevice()
{
    CCommPort &port = Port();
    if (port.OpenPort(m_searchDevice)) {
        if (port.Handshake(kFirstPortTryLimit))
            return true;
        Step(1);
    }
    port.ClosePort();
    return false;
}

bool CTransferWorker::ReadSequence(Stage &stage)
{
    CCommPort &port = Port();
    const auto readBlock = [&](int k, int times) {
        MemBlock &block = stage.blocks[k];
        for (int i = 0; i < times; ++i) {
            if (!port.ReadBlock(block.addrHigh, block.addrLow, block.data.data()))
                return false;
        }
        return true;
    };
    Step(kStep);
    if (!readBlock(0, kBlock0Reads))
        return false;
    Step(kStep);
    for (int k = 1; k < kSettingsBlock; ++k) {
        if (!readBlock(k, 1))
            return false;
        Step(kStep);
    }
    if (!readBlock(kSettingsBlock, kBlock5Reads))
        return false;
    Step(kStep);
    return EndExchange();
}

bool CTransferWorker::WriteSequence()
{
    CCommPort &port = Port();
    Step(kStep);
    if (!WriteBlockPieces(m_data->Blocks[0], 1))
        return false;
    Step(kStep);
    for (int k = 1; k <= kSettingsBlock; ++k) {
        if (!WriteBlockPieces(m_data->Blocks[k], kPiecesPerBlock))
            return false;
        Step(kStep);
    }
    const MemBlock &password = m_data->Blocks[kPasswordBlock];
    if (!port.WriteBlock(password.addrHigh, password.addrLow,
                         password.data.data() + kPasswordPieceOffset))
        return false;
    Step(kStep);
    return EndExchange();
}

bool CTransferWorker::EndExchange()
{
    for (int i = 0; i < clone::kEndRepeats; ++i) {
        if (!Port().SendEnd())
            return false;
    }
    SetProgress(kProgressComplete);
    return true;
}

bool CTransferWorker::WriteBlockPieces(const MemBlock &block, int pieces)
{
    for (int i = 0; i < pieces; ++i) {
        if (!Port().WritePiece(block.addrHigh, block.addrLow, i, block.data.data()))
            return false;
    }
    return true;
}

void CTransferWorker::CommitSearch(const Stage &stage)
{
    m_data->BandLow = stage.band.low;
    m_data->BandHigh = stage.band.high;
    m_data->PasswordCopy = stage.passwordCopy;
}

void CTransferWorker::CommitRead(const Stage &stage)
{
    std::copy(stage.blocks.begin(), stage.blocks.end(), m_data->Blocks.begin());
    CommitSearch(stage);
}

void CTransferWorker::Step(int increment)
{
    SetProgress(m_progress + increment);
}

void CTransferWorker::SetProgress(int value)
{
    m_progress = qint16(value);
    m_owner->Progress(m_progress);
}

quint32 CTransferWorker::ProbePorts()
{
    CCommPort &port = Port();
    quint32 mask = kAllPortsMask;
    for (int number = kFirstPort; number <= kLastPort; ++number) {
        if (!port.OpenPort(PortName(number)))
            mask &= ~(1u << number);
        port.ClosePort();
    }
    return mask;
}

} // namespace talvex
