// The hooks of the transient gas calculation: preparation, start of the
// simulation script and the reading of its results.
#include "SOURCE/extcalc/MeroxaRun.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/AbverRun.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/conflists/ChartDefList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/MeroxaNet.h"
#include "SOURCE/extcalc/MeroxaOut.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/SysCommand.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/os/Files.h"

#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtNoConsumers = 3127;
constexpr int kTxtChangedSinceCalc = 3004;
constexpr int kTxtBadDir = 2653;
constexpr int kTxtListingTitle = 2392;
constexpr int kTxtNoScript = 2756;
// The files a run writes; those of an earlier run go before the start so
// that a run that writes none leaves nothing to be read as its results.
constexpr const char* kMeroxaRunOutputs[] = {MEROXA_OUT_FILE, MEROXA_PRN_FILE};

// The listing's closing lines that count the steps of the simulation which
// went on without reaching the set accuracy and the initial states that
// did not converge to a steady state.
constexpr const char* kMeroxaInexact[] = {"Genauigkeit ZEPS nicht erreicht",
                                          "stationaere Berechnung nicht konvergiert"};

fs::path sMeroxaProgramDir;
fs::path sMeroxaWorkDir;

// The question before a preparation goes on: the first button goes on.
bool MeroxaGoOnAfter(int TextNo)
{
    return Ask4Dlog(gButtonTexts.Continue, gButtonTexts.Cancel, nullptr, nullptr, "%s", GetStr1(TextNo)) == 0;
}

// The file `Name` of the work directory, whatever its case on disk.
fs::path MeroxaWorkFile(const char* Name)
{
    return os::FindFileNoCase(sMeroxaWorkDir, Name).value_or(sMeroxaWorkDir / Name);
}

// Deletes the outputs of an earlier run; false when one stays.
bool DeleteOldMeroxaOutputs()
{
    for (const char* name : kMeroxaRunOutputs) {
        while (const auto found = os::FindFileNoCase(sMeroxaWorkDir, name)) {
            std::error_code ec;
            if (!fs::remove(*found, ec)) {
                TraceMsg(0, "MEROXARun: \"%s\" of an earlier run cannot be deleted: %s\n", found->c_str(),
                         ec.message().c_str());
                return false;
            }
        }
    }
    return true;
}

bool MeroxaInexactLine(const std::string& Line)
{
    for (const char* text : kMeroxaInexact) {
        if (Line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Warns of the steps that missed the set accuracy and of an initial state
// that is not steady, which the listing counts at its end: a result less
// exact than asked must not pass unseen, also in a batch run, where no
// window shows the listing.
void WarnInexactResults(const fs::path& Listing)
{
    std::ifstream in(Listing, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!MeroxaInexactLine(line))
            continue;
        line.erase(line.find_last_not_of(" \r") + 1);
        line.erase(0, line.find_first_not_of(' '));
        (void)StatusLog2Msg(STATUS_WARNING, 0, "%s", line.c_str());
        TraceMsg(0, "MEROXAReadResults: %s\n", line.c_str());
    }
}

} // namespace

const fs::path& MeroxaProgramDir()
{
    return sMeroxaProgramDir;
}

const fs::path& MeroxaWorkDir()
{
    return sMeroxaWorkDir;
}

int PrepareMEROXAInput()
{
    GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!gen)
        return -1;
    if (AbverPreRunAtHour(int(gen->ZEITVON)) != 0)
        return -1;
    const fs::path base = gApplSetup.ZOLVEXDir;
    fs::path program = os::FindFileNoCase(base, MEROXA_PROGRAM_DIR).value_or(base / MEROXA_PROGRAM_DIR);
    if (base.empty() || !IsValidDir(program)) {
        MessageDlog(GetStr1(kTxtBadDir), program.c_str());
        return -1;
    }
    sMeroxaProgramDir = program;
    sMeroxaWorkDir = CalcTempDir();
    MarkMEROXANodes();
    return WriteMEROXANet();
}

int32_t MEROXAPrepare()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen)
        return -1;
    (void)gSubWinMgr.CloseSubs(TEXTWIN, 0, 0);
    (void)gSubWinMgr.CloseSubs(TIMECHARTWIN, 0, 0);
    (void)PrepareMngr(ABNMNGR, 0, 0, 1, nullptr);
    const CKyxObjArr* consumers = gNetzMngr->Obj(ABNMNGR);
    if ((!consumers || consumers->Count() == 0) && !MeroxaGoOnAfter(kTxtNoConsumers))
        return -1;
    if (NetChangedState() != 0 && !MeroxaGoOnAfter(kTxtChangedSinceCalc))
        return -1;
    const int result = PrepareMEROXAInput();
    if ((gTraceLevel >= 1 || result != 0) && !sMeroxaWorkDir.empty())
        (void)OpenTextFileWin(MEROXA_NET_FILE, sMeroxaWorkDir, 0, 1, 0);
    return result;
}

int32_t MEROXARun()
{
    if (sMeroxaProgramDir.empty()) {
        TraceMsg(0, "MEROXARun: no preparation gave the program directory\n");
        return -1;
    }
    std::error_code ec;
    if (!sMeroxaWorkDir.empty() && fs::is_directory(sMeroxaWorkDir, ec) && !DeleteOldMeroxaOutputs())
        return -1;
    // Without its directory the script's name alone would be looked for in
    // the current directory: the missing script is reported instead.
    if (!fs::is_directory(sMeroxaProgramDir, ec)) {
        MessageDlog(GetStr1(kTxtNoScript), (sMeroxaProgramDir / MEROXA_SCRIPT).c_str());
        return -1;
    }
    const auto script = os::FindFileNoCase(sMeroxaProgramDir, MEROXA_SCRIPT);
    const std::string name = script ? script->filename().string() : MEROXA_SCRIPT;
    int pid = 0;
    const int started = RunBatchFileIn(name.c_str(), sMeroxaProgramDir, sMeroxaWorkDir, &pid);
    if (started == 0)
        WatchCalcProgram(pid);
    return started;
}

int32_t MEROXAReadResults()
{
    if (!gNetzMngr || !gNetzMngr->mIsOpen || sMeroxaWorkDir.empty())
        return -1;
    // A run without a listing is told by the failure of its reading alone.
    // The listing opens at its end, where the balance and the warnings of
    // the whole run stand.
    if (const auto listing = os::FindFileNoCase(sMeroxaWorkDir, MEROXA_PRN_FILE)) {
        if (OpenResultTextWin(sMeroxaWorkDir, listing->filename().c_str(), GetStr1(kTxtListingTitle), 0, 1, 1) == 0)
            TraceMsg(0, "MEROXAReadResults: the listing %s cannot be shown\n", listing->c_str());
        WarnInexactResults(*listing);
    } else {
        TraceMsg(0, "MEROXAReadResults: the simulation left no listing %s\n", MEROXA_PRN_FILE);
    }
    return ReadMEROXAOut(MeroxaWorkFile(MEROXA_OUT_FILE).c_str());
}
