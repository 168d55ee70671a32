// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramInfo.h"
#include "link/CloneProtocol.h"
#include "link/WireTrace.h"
#include "sim/CloneResponder.h"
#include "sim/DeviceLink.h"
#include "sim/LinePacer.h"
#include "sim/MemoryImage.h"
#include "sim/PseudoTerminal.h"
#include "sim/RadioSimulator.h"
#include "sim/SimOptions.h"
#include "sim/StopSignals.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

using namespace talvex;
using namespace talvex::sim;

namespace {

// Status 1 marks failures while running; status 2 marks problems the user fixes in arguments or
// files.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int Report(const QString &message, int status)
{
    std::fprintf(stderr, "talvex-radiosim: %s\n", qPrintable(message));
    return status;
}

int UsageError(const QString &message)
{
    // Report's result is not needed here, since the status is the same kExitUsage returned below.
    Report(message, kExitUsage);
    std::fprintf(stderr, "Try 'talvex-radiosim --help'.\n");
    return kExitUsage;
}

// Everything that depends on the arguments and can fail before the line is
// served; failures here are the user's to fix, hence the usage status.
bool Prepare(const SimOptions &options, MemoryImage *image, std::unique_ptr<WireTrace> *trace,
             TalvexError *error)
{
    // With no memory path nothing is loaded here and nothing is saved in Serve.
    if (!options.memoryPath.isEmpty() && !image->Load(options.memoryPath, error))
        return false;
    // Written after loading, so a given password replaces whatever the loaded file held at that
    // address.
    if (options.password)
        image->Write(clone::kPasswordAddress, EncodePassword(*options.password));
    if (options.tracePath.isEmpty())
        return true;
    *trace = std::make_unique<WireTrace>(options.tracePath);
    return (*trace)->IsOpen() ||
           Fail(error, QStringLiteral("cannot open trace file %1").arg(options.tracePath));
}

int Serve(const SimOptions &options, MemoryImage *image, WireTrace *trace)
{
    TalvexError error;
    StopSignals stop;
    PseudoTerminal terminal;
    // The signal pipe is installed before the terminal opens, so a stop signal during startup is
    // already caught.
    if (!stop.Install(&error) || !terminal.Open(&error))
        return Report(error.message, kExitFailure);
    DeviceLink link;
    // Gets the usage status because the link path came from the arguments.
    if (!options.linkPath.isEmpty() && !link.Create(options.linkPath, terminal.SlavePath(), &error))
        return Report(error.message, kExitUsage);
    // This line on stdout is the readiness signal a parent waits for, such as RadioSimProcess; the
    // flush is needed because stdout to a pipe is buffered.
    std::printf("%s\n", qPrintable(terminal.SlavePath()));
    std::fflush(stdout);

    CloneResponder responder(image, options.identByte, options.faults);
    // With realtime off the pacer gets 0 as its per-byte time.
    LinePacer pacer(options.realtime ? LinePacer::kRealtimeByteNs : 0);
    RadioSimulator simulator(&responder, &pacer, image, options.memoryPath, trace);
    const bool served = simulator.Run(terminal.MasterFd(), stop.Fd(), &error);
    if (!served)
        Report(error.message, kExitFailure);
    // Saved even after a terminal failure, so that stored pieces are not lost.
    if (!options.memoryPath.isEmpty() && !image->Save(options.memoryPath, &error))
        return Report(error.message, kExitFailure);
    // A failed save already returned 1 above; otherwise 0 only when serving ended without error.
    return served ? 0 : kExitFailure;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SimCommandLine commandLine;
    SimOptions options;
    TalvexError error;
    if (!commandLine.Parse(app.arguments(), &options, &error))
        return UsageError(error.message);
    // Help and version are looked at only after a successful parse, so a bad argument beside
    // --help still exits with status 2.
    if (options.showHelp) {
        std::printf("%s", qPrintable(commandLine.HelpText()));
        return 0;
    }
    if (options.showVersion) {
        std::printf("talvex-radiosim %s\n", kProgramVersion);
        return 0;
    }
    MemoryImage image;
    std::unique_ptr<WireTrace> trace;
    // Runs before any terminal exists, so a bad memory file or trace path exits with status 2 and
    // no device path is printed.
    if (!Prepare(options, &image, &trace, &error))
        return Report(error.message, kExitUsage);
    return Serve(options, &image, trace.get());
}
