#include "fuzz/FuzzHarness.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/shell/ProgramHooks.h"
#include "platform/os/Dirs.h"
#include "res/Bundle.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

namespace zlxfuzz {

namespace {

constexpr long kTraceLimit = 8L << 20;

std::filesystem::path sScratch;
MessageHooks sProgramMessages;
// The trace, kept in memory: the program flushes it after every line, which
// on a file costs a system call per line and much of a small input's time.
char* sTraceText = nullptr;
size_t sTraceSize = 0;

// The program's questions, asked on the interface thread only.
int AskOnApplThread(const char* btn1, const char* btn2, const char* btn3, const char* btn4, const char* text)
{
    if (!IsApplThread())
        Finding("a question was asked from a worker thread");
    return sProgramMessages.Ask(btn1, btn2, btn3, btn4, text);
}

// A message only informs: it is not shown, which for a reader of damaged
// tables, one message per damaged field, was a fifth of the time (the
// program's batch form of the box writes it into the trace with a header).
void MessageOnApplThread(const char*)
{
    if (!IsApplThread())
        Finding("a message box was asked for from a worker thread");
}

// Every internal-error report passes here (the trace is open).
int InternalErrorIsFinding(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
    Finding("damaged input raised an internal error");
}

void RemoveScratch()
{
    if (gTraceFile)
        CloseTraceFile();
    std::free(sTraceText);
    sTraceText = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(sScratch, ec);
}

// Every input is written to a file and read back, often several times:
// in a RAM directory that costs no disk.
std::filesystem::path ScratchParent()
{
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec))
        return "/dev/shm";
    return os::TempDir();
}

const res::Bundle& GermanTexts()
{
    static res::Bundle bundle;
    std::string error;
    if (bundle.Load(res::BundleRoot() / "ZLXRESDE", error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        Finding("the German texts cannot be loaded");
    }
    return bundle;
}

} // namespace

void Finding(const char* Reason)
{
    std::fprintf(stderr, "FINDING: %s\n", Reason);
    std::fflush(stderr);
    std::abort();
}

const std::filesystem::path& Scratch()
{
    return sScratch;
}

void WriteFile(const std::filesystem::path& Path, std::string_view Bytes)
{
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out.write(Bytes.data(), std::streamsize(Bytes.size()));
    out.close();
    if (!out)
        Finding("the scratch file cannot be written");
}

void TrimTrace()
{
    if (gTraceFile && std::ftell(gTraceFile) > kTraceLimit)
        std::rewind(gTraceFile);
}

void Init()
{
    if (!sScratch.empty())
        return;
    // Readers print a diagnostic line to the standard streams for each bad
    // input; over a long run that is gigabytes of log, so it is dropped
    // (findings are written to the C stderr, which stays).
    std::cout.setstate(std::ios_base::badbit);
    std::cerr.setstate(std::ios_base::badbit);
    InstallProgramHooks();
    sProgramMessages = CurMessageHooks();
    SetMessageHooks({MessageOnApplThread, AskOnApplThread});
    SetInternalErrorHooks({nullptr, nullptr, InternalErrorIsFinding, nullptr});

    const auto dir = os::MakeUniqueTempDir(ScratchParent(), "zlxfuzz");
    if (!dir)
        Finding("no scratch directory");
    sScratch = *dir;
    std::atexit(RemoveScratch);

    gResourceLib = &GermanTexts();
    gLanguage = 0;
    LoadButtonTexts();
    gAppDataDir = sScratch.string();
    gApplSetup.TEMPDir = sScratch / "Temp";
    std::filesystem::create_directories(gApplSetup.TEMPDir);
    gBatchMode = 1;
    gUnattendedRun = 0;
    gTraceLevel = 0;
    gStackDumpOff = 1;
    InitLogTypes();
    gTraceFile = open_memstream(&sTraceText, &sTraceSize);
    if (!gTraceFile)
        Finding("no trace stream");
}

} // namespace zlxfuzz
