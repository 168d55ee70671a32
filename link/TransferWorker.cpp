// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/TransferWorker.h"

#include "link/CloneProtocol.h"
#include "link/SystemSerial.h"

namespace talvex {

namespace {

// Handshake tries allowed on the stored COM port or on an explicitly named device; the next limit
// is for each other port of a COM scan.
constexpr int kFirstPortTryLimit = 20;
constexpr int kOtherPortTryLimit = 1;
// Progress added around each block of a read or write; EndExchange then sets the value to 100.
constexpr int kStep = 21;
constexpr int kProgressComplete = 100;
// ReadSequence sends the same request this many times into the same buffer, so only the last
// answer's bytes remain; block 5 likewise uses the next count.
constexpr int kBlock0Reads = 2;
constexpr int kBlock5Reads = 4;
// The password block's data byte where the piece written to the radio starts; the same piece is
// compared after a verify read.
constexpr int kPasswordPieceOffset = 16;
// ProbePorts starts from bits 0 to 15 set and clears bit n for each port n from kFirstPort to
// kLastPort that will not open.
constexpr quint32 kAllPortsMask = 0xFFFF;

// Used when Init gets no OwnerCalls: every notice and question runs at once on the worker's
// thread.
OwnerCalls s_directCalls;

} // namespace

CTransferWorker::CTransferWorker(PortFactory portFactory) : m_portFactory(std::move(portFactory)) {}

void CTransferWorker::Init(TransferOwner *owner, const RadioData *data, QString rangeFile,
                           OwnerCalls *calls)
{
    m_owner = owner;
    m_calls = calls ? calls : &s_directCalls;
    m_data = data;
    m_rangeFile = std::move(rangeFile);
    Port();
}

bool CTransferWorker::SetMode(TransferMode mode)
{
    int idle = int(TransferMode::Idle);
    // One job at a time: a worker not back to Idle refuses the new mode. Everything the job needs
    // is then copied from the record, so the running job never reads it.
    if (!m_mode.compare_exchange_strong(idle, int(mode)))
        return false;
    m_job.comPort = m_data->ComPort;
    m_job.mode = m_data->Mode;
    std::copy_n(m_data->Blocks.begin(), m_job.image.blocks.size(), m_job.image.blocks.begin());
    m_job.image.passwordBlock = m_data->Blocks[kPasswordBlock];
    m_job.band = {m_data->BandLow, m_data->BandHigh};
    m_job.passwordCopy = m_data->PasswordCopy;
    return true;
}

void CTransferWorker::SetTrace(WireTrace *trace)
{
    m_trace = trace;
    // Stored for a port made later and handed to the current one, which Port creates if needed.
    Port().SetTrace(trace);
}

CCommPort &CTransferWorker::Port()
{
    if (!m_port) {
        m_port = m_portFactory();
        m_port->SetTrace(m_trace);
        m_port->SetResendNotice([this] { Tell([](TransferOwner &owner) { owner.Resending(); }); });
    }
    return *m_port;
}

// Each Retry starts a new attempt after the last one has posted its end
// notices; the port stays open between attempts, as the radio may still be
// listening on it.
TransferOutcome CTransferWorker::Run()
{
    const auto mode = TransferMode(m_mode.load());
    Attempt attempt;
    if (mode == TransferMode::Read || mode == TransferMode::Write) {
        do {
            m_progress = 0;
            // Progress restarts at 0 for each attempt, which runs again while the owner chose
            // Retry.
            attempt = RunAttempt(mode);
            EndAttempt(attempt);
        } while (attempt.retry);
    } else {
        SetProgress(0);
    }
    Port().CloseIfOpen();
    // Back to Idle before JobEnded is posted, so an owner reacting to it can start the next job
    // with SetMode.
    m_mode = int(TransferMode::Idle);
    Tell([outcome = attempt.outcome](TransferOwner &owner) { owner.JobEnded(outcome); });
    return attempt.outcome;
}

void CTransferWorker::EndAttempt(const Attempt &attempt)
{
    // The notice carries a copy of what the search saw, since it may run after the next attempt's
    // search has cleared m_seen.
    if (attempt.outcome == TransferOutcome::RadioNotFound)
        Tell([seen = m_seen](TransferOwner &owner) { owner.RadioNotFound(seen); });
    // The port stays open only when another attempt follows.
    if (!attempt.retry)
        Port().CloseIfOpen();
    SetProgress(0);
}

CTransferWorker::Attempt CTransferWorker::RunAttempt(TransferMode mode)
{
    RadioFound found;
    if (!FindRadio(found))
        return Fail(TransferFailure::RadioNotFound);
    // Starts from the job's image so every block carries the address ReadBlock needs; for a write
    // the owner fills it through `sent`.
    RadioImage image = m_job.image;
    RadioImage *sent = mode == TransferMode::Write ? &image : nullptr;
    // A refused password ends the attempt without the failure box, so no Retry is offered; a
    // refused image or backup does the same.
    if (Ask<int>([&](TransferOwner &owner) { return owner.CheckPassword(mode, found, sent); }) != 1)
        return {TransferOutcome::PasswordRefused};
    if (mode == TransferMode::Write &&
        !Ask<bool>([&](TransferOwner &owner) { return owner.AcceptImage(found, image); }))
        return {TransferOutcome::BandRefused};
    if (mode == TransferMode::Write && (m_safety.backup || m_safety.verify))
        return WriteWithSafety(found, image);
    // A second search follows the password check; failing here means the radio answered before but
    // not now.
    if (!FindRadio(found))
        return Fail(TransferFailure::RadioLost);
    const bool moved = mode == TransferMode::Read ? ReadSequence(image, TransferPhase::Reading)
                                                  : WriteSequence(image);
    if (!moved)
        return Fail(TransferFailure::TransferFailed);
    if (mode == TransferMode::Read)
        Tell([found, image](TransferOwner &owner) { owner.ReadDone(found, image); });
    ShowCompleted(mode);
    return {TransferOutcome::Completed};
}

// A search, the blocks and the end bytes: the read command's exchange.
bool CTransferWorker::ReadExchange(RadioFound &found, RadioImage &image, TransferPhase phase)
{
    m_progress = 0;
    return FindRadio(found) && ReadSequence(image, phase);
}

// The backup read, the write and the read-back, each a complete exchange of
// its own; nothing is written unless the backup was kept.
CTransferWorker::Attempt CTransferWorker::WriteWithSafety(RadioFound &found,
                                                          const RadioImage &image)
{
    if (m_safety.backup) {
        // A fresh copy of the job's image supplies the block addresses, so the image to be written
        // stays untouched.
        RadioImage radio = m_job.image;
        if (!ReadExchange(found, radio, TransferPhase::BackingUp))
            return Fail(TransferFailure::TransferFailed);
        if (!Ask<bool>([&](TransferOwner &owner) { return owner.KeepBackup(found, radio); }))
            return {TransferOutcome::BackupRefused};
    }
    m_progress = 0;
    if (!FindRadio(found))
        return Fail(TransferFailure::RadioLost);
    if (!WriteSequence(image))
        return Fail(TransferFailure::TransferFailed);
    if (m_safety.verify) {
        const Attempt verified = VerifyWrite(image);
        if (verified.outcome != TransferOutcome::Completed)
            return verified;
    }
    ShowCompleted(TransferMode::Write);
    return {TransferOutcome::Completed};
}

CTransferWorker::Attempt CTransferWorker::VerifyWrite(const RadioImage &written)
{
    RadioFound found;
    // A separate found record: FindRadio fills its passwordCopy with what the radio now holds,
    // which is compared below.
    RadioImage back = m_job.image;
    if (!ReadExchange(found, back, TransferPhase::Verifying))
        return Fail(TransferFailure::TransferFailed);
    const int address = FirstWrittenDifference(written, back, found.passwordCopy);
    if (address < 0)
        return {TransferOutcome::Completed};
    Tell([address](TransferOwner &owner) { owner.VerifyFailed(address); });
    return {TransferOutcome::VerifyFailed};
}

int FirstWrittenDifference(const RadioImage &written, const RadioImage &readBack,
                           const std::array<quint8, kPasswordBlockSize> &passwordRead)
{
    for (int k = 0; k <= kSettingsBlock; ++k) {
        const MemBlock &sent = written.blocks[k];
        // Only the bytes a write sends are compared, so block 0's unwritten rest may differ. The
        // address is the block's 16-bit address plus the index: block 0x0120 differing at byte 3
        // gives 0x0123.
        for (int i = 0; i < WrittenBytes(k); ++i) {
            if (sent.data[i] != readBack.blocks[k].data[i])
                return (sent.addrHigh << 8 | sent.addrLow) + i;
        }
    }
    const MemBlock &password = written.passwordBlock;
    for (int i = 0; i < clone::kPieceSize; ++i) {
        // The sent piece starts at data byte 16 but is written at the block's own address, so the
        // address counts from there; the read-back password starts at index 0.
        if (password.data[kPasswordPieceOffset + i] != passwordRead[i])
            return (password.addrHigh << 8 | password.addrLow) + i;
    }
    return -1;
}

CTransferWorker::Attempt CTransferWorker::Fail(TransferFailure failure)
{
    TransferOutcome outcome = TransferOutcome::TransferFailed;
    if (failure == TransferFailure::RadioNotFound)
        outcome = TransferOutcome::RadioNotFound;
    else if (failure == TransferFailure::RadioLost)
        outcome = TransferOutcome::RadioLost;
    // A failed transfer shows no search details; the two search failures show what the last search
    // saw.
    const SearchSeen seen = failure == TransferFailure::TransferFailed ? SearchSeen() : m_seen;
    const bool retry =
        Ask<bool>([&](TransferOwner &owner) { return owner.AskRetry(failure, seen); });
    return {outcome, retry};
}

void CTransferWorker::ShowCompleted(TransferMode mode)
{
    // Asked rather than told so the worker waits until the box is closed; the true is only there
    // because Ask needs an answer.
    Ask<bool>([mode](TransferOwner &owner) {
        owner.ShowCompleted(mode);
        return true;
    });
}

void CTransferWorker::Tell(std::function<void(TransferOwner &)> call)
{
    // Owner pointer and call are captured by value, since Post may run the call later on another
    // thread.
    m_calls->Post([owner = m_owner, call = std::move(call)] { call(*owner); });
}

template <typename Answer>
Answer CTransferWorker::Ask(const std::function<Answer(TransferOwner &)> &question)
{
    Answer answer{};
    m_calls->Ask([&] { answer = question(*m_owner); });
    return answer;
}

bool CTransferWorker::FindRadio(RadioFound &found)
{
    Step(1);
    m_seen = {};
    const bool searchPorts = m_searchDevice.isEmpty();
    if (!(searchPorts ? SearchComPorts() : SearchDevice()))
        return false;
    // TryComPort has already moved m_job.comPort to the port that answered.
    found.comPort = searchPorts ? m_job.comPort : ComPortNumber(m_searchDevice);
    // The job's band and password copy are defaults, which FindBandByCode and the password block
    // read may replace.
    found.band = m_job.band;
    found.passwordCopy = m_job.passwordCopy;
    if (!Port().Identify(found.ident.data())) {
        NoteHeard(searchPorts ? PortName(m_job.comPort) : m_searchDevice);
        return false;
    }
    FindBandByCode(m_job.mode, found.ident[0], m_rangeFile, found.band);
    // The search succeeds only if the password block can also be read.
    return Port().ReadPasswordBlock(found.passwordCopy.data());
}

// Opens a port; a device that exists but refuses (busy, not permitted) is
// remembered so that the user learns why the radio was not found there.
bool CTransferWorker::TryOpen(const QString &name)
{
    CCommPort &port = Port();
    if (port.OpenPort(name))
        return true;
    const PortStatus &failure = port.OpenFailure();
    const bool explicitDevice = !m_searchDevice.isEmpty();
    // A port that simply does not exist is left out of a COM scan, but reported when the user
    // named a device and the failure names one.
    if (failure.state != PortStatus::State::Absent || (explicitDevice && !failure.device.isEmpty()))
        m_seen.refused.append(failure);
    return false;
}

// A port that opened but did not answer as the radio does.
void CTransferWorker::NoteHeard(const QString &name)
{
    CCommPort &port = Port();
    m_seen.heard.append({ComPortNumber(name), port.Ports().Resolve(name), port.Heard()});
}

// The stored port first with the long try limit, then COM1 to COM10 in order
// without it, with the short one. The stored port may be one the system has
// above COM10 (Windows), chosen in the port dialog.
bool CTransferWorker::SearchComPorts()
{
    const int stored = m_job.comPort;
    // The stored port is tried first, and only when its name maps to a COM number up to
    // kLastWindowsPort; the scan then skips it.
    if (ComPortNumber(PortName(stored), kLastWindowsPort) != 0 &&
        TryComPort(stored, kFirstPortTryLimit))
        return true;
    for (int number = kFirstPort; number <= kLastPort; ++number) {
        if (number != stored && TryComPort(number, kOtherPortTryLimit))
            return true;
    }
    return false;
}

bool CTransferWorker::TryComPort(int number, int tryLimit)
{
    CCommPort &port = Port();
    const QString name = PortName(number);
    if (TryOpen(name)) {
        if (port.Handshake(tryLimit)) {
            // Remembered so that found.comPort and later searches in this job use the port that
            // answered.
            m_job.comPort = number;
            return true;
        }
        NoteHeard(name);
        Step(1);
    }
    // Closed after a failed open or handshake; a port whose handshake succeeded stays open for the
    // exchange.
    port.ClosePort();
    return false;
}

bool CTransferWorker::SearchDevice()
{
    CCommPort &port = Port();
    if (TryOpen(m_searchDevice)) {
        if (port.Handshake(kFirstPortTryLimit))
            return true;
        NoteHeard(m_searchDevice);
        Step(1);
    }
    port.ClosePort();
    return false;
}

bool CTransferWorker::ReadSequence(RadioImage &image, TransferPhase phase)
{
    StartPhase(phase);
    CCommPort &port = Port();
    const auto readBlock = [&](int k, int times) {
        MemBlock &block = image.blocks[k];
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

bool CTransferWorker::WriteSequence(const RadioImage &image)
{
    StartPhase(TransferPhase::Writing);
    CCommPort &port = Port();
    Step(kStep);
    for (int k = 0; k <= kSettingsBlock; ++k) {
        // Block 0 sends one piece, the others all their data in pieces of kPieceSize.
        if (!WriteBlockPieces(image.blocks[k], WrittenBytes(k) / clone::kPieceSize))
            return false;
        Step(kStep);
    }
    const MemBlock &password = image.passwordBlock;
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

void CTransferWorker::StartPhase(TransferPhase phase)
{
    Tell([phase](TransferOwner &owner) { owner.PhaseStarted(phase); });
}

void CTransferWorker::Step(int increment)
{
    SetProgress(m_progress + increment);
}

void CTransferWorker::SetProgress(int value)
{
    m_progress = qint16(value);
    Tell([value = m_progress](TransferOwner &owner) { owner.Progress(value); });
}

quint32 CTransferWorker::ProbePorts()
{
    CCommPort &port = Port();
    quint32 mask = kAllPortsMask;
    for (int number = kFirstPort; number <= kLastPort; ++number) {
        // Each port is opened only to test it and closed again, whatever the result.
        if (!port.OpenPort(PortName(number)))
            mask &= ~(1u << number);
        port.ClosePort();
    }
    return mask;
}

CTransferWorker::PortFactory SystemPortFactory(PortMap ports)
{
    // Each call builds a new port over a new system serial device.
    return [ports = std::move(ports)] {
        return std::make_unique<CCommPort>(NewSystemSerialDevice(), ports);
    };
}

} // namespace talvex
