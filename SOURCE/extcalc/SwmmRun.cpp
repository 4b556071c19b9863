// The hooks of the storm-water medium: the directories of the run, the
// input written before, the engine's script started by argument vector,
// the results read and shown after it.
#include "SOURCE/extcalc/SwmmRun.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/KyxTTime.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/WindowHooks.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/calcctl/CalcStatus.h"
#include "SOURCE/calcrun/QelaWin.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/dialogs/CalcParamDlg.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/SwmmModelFiles.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/SysCommand.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/WinTypes.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtNoProgramDir = 2755;
constexpr int kTxtReportCaption = 2392;
constexpr int kTxtFindingsCaption = 3549;

constexpr const char* kSwmm5Input = "ZolvSwmm.inp";
constexpr const char* kSwmm4Input = "ZolvSwmm.Dat";
constexpr const char* kSwmm5Report = "ZOLVSWMM.rpt";
constexpr const char* kSwmm4Output = "ZolvSwmm.Out";
constexpr const char* kSwmm5Results = "SWMM5OUT.out";
constexpr const char* kSwmm4TimeSeries = "Fort10.";

// The directories of the last check; they hold for the program run.
fs::path sSwmmProgramDir;
fs::path sSwmmWorkDir;

GenFileParams* SwmmGenData()
{
    return gNetzMngr ? gNetzMngr->GenData() : nullptr;
}

bool UsesSwmm5()
{
    const GenFileParams* gen = SwmmGenData();
    return gen && gen->USESWMM5 != 0;
}

// The file `name` of the work directory, found whatever its case there.
fs::path InSwmmWorkDir(const char* name)
{
    return os::FindFileNoCase(sSwmmWorkDir, name).value_or(sSwmmWorkDir / name);
}

// Opens the work directory's file in a result window of that type; the
// caption is copied, as the window's own texts reuse the text buffers.
void OpenSwmmTextWin(const fs::path& file, const std::string& caption, int winType)
{
    (void)OpenResultTextWin(file.parent_path(), file.filename().c_str(), caption.c_str(), winType, 1, 0);
}

bool FindingsReadable(fs::path& file)
{
    file = InSwmmWorkDir(SWMM_FINDINGS_FILE);
    return CanReadFile(file.c_str(), 1) != 0;
}

// The engine's results of an earlier run go before a new one starts, so
// that a run that writes none cannot pass the old ones off as its own.
void DeleteOldSwmmResults(bool Swmm5)
{
    const char* const swmm5Results[] = {kSwmm5Report, kSwmm5Results};
    const char* const swmm4Results[] = {kSwmm4Output, kSwmm4TimeSeries};
    for (const char* name : Swmm5 ? swmm5Results : swmm4Results) {
        std::error_code ec;
        const fs::path old = InSwmmWorkDir(name);
        fs::remove(old, ec);
        if (ec)
            TraceMsg(0, "RunSWMM: \"%s\" cannot be deleted: %s\n", old.c_str(), ec.message().c_str());
    }
}

// The simulated period ends BERZEIT minutes after the simulation start
// (SETIMEDATE at ZEITVON); a damaged BERZEIT is held to the largest time
// part, so that its whole hours always fit.
CTTime SwmmSimulationEnd(const GenFileParams& gen)
{
    CTTime start;
    start.ParseHHMM(gen.SETIMEDATE, gen.ZEITVON);
    const double limit = double(kMaxTimePart);
    const double total = std::isfinite(gen.BERZEIT) ? std::clamp(double(gen.BERZEIT), -limit, limit) : 0.0;
    const int32_t hours = int32_t(std::trunc(total / 60));
    const int32_t minutes = int32_t(std::trunc(total - 60.0 * hours));
    CTTime offset;
    offset.SetRel(0, hours, minutes, 0);
    CTTime end;
    CTTimeSum(&end, start, offset);
    return end;
}

int ReadSwmm5Results()
{
    if (const GenFileParams* gen = SwmmGenData())
        CQelaWin::SetTimeRangeEnd(SwmmSimulationEnd(*gen));
    const int result = ReadSWMM5Report();
    return result != 0 ? result : ImportSWMM5Out(InSwmmWorkDir(kSwmm5Results).c_str());
}

int ReadSwmm4Results()
{
    const int result = ReadSWMM4Output();
    return result != 0 ? result : ReadSWMM4TimeSeries();
}

} // namespace

const fs::path& SwmmProgramDir()
{
    return sSwmmProgramDir;
}

const fs::path& SwmmWorkDir()
{
    return sSwmmWorkDir;
}

int CheckSWMMDirs()
{
    const fs::path dir =
        os::FindFileNoCase(gApplSetup.ZOLVEXDir, SWMM_PROGRAM_DIR).value_or(gApplSetup.ZOLVEXDir / SWMM_PROGRAM_DIR);
    std::error_code ec;
    if (gApplSetup.ZOLVEXDir.empty() || !fs::is_directory(dir, ec)) {
        char path[1024];
        BuildPath(SWMM_PROGRAM_DIR, gApplSetup.ZOLVEXDir, path, sizeof path);
        MessageDlog(GetStr1(kTxtNoProgramDir), path);
        return -1;
    }
    sSwmmProgramDir = dir;
    sSwmmWorkDir = CalcTempDir();
    return 0;
}

int PrepareSWMMRun()
{
    if (CheckSWMMDirs() != 0)
        return -1;
    if (!SwmmGenData()) {
        TraceMsg(0, "PrepareSWMMRun: no network is open\n");
        return -1;
    }
    if (!gBatchMode && RunCalcParamDlog() != 0)
        return -1;
    // The dialog reads the parameters again: take them only now.
    GenFileParams& gen = *SwmmGenData();
    if (gen.BERZEIT == 0)
        gen.BERZEIT = float(gen.ENDREGT);
    gSubWinMgr.CloseSubs(OPTICHARTWIN);
    return UsesSwmm5() ? PrepareSWMM5Input() : PrepareSWMM4Input();
}

int RunSWMM()
{
    if (CheckSWMMDirs() != 0)
        return -1;
    const bool swmm5 = UsesSwmm5();
    DeleteOldSwmmResults(swmm5);
    int pid = 0;
    const int result = RunBatchFileIn(swmm5 ? SWMM5_SCRIPT : SWMM4_SCRIPT, sSwmmProgramDir, sSwmmWorkDir, &pid);
    if (result == 0)
        WatchCalcProgram(pid);
    return result;
}

int ReadSWMMResults()
{
    if (CheckSWMMDirs() != 0)
        return -1;
    const int result = UsesSwmm5() ? ReadSwmm5Results() : ReadSwmm4Results();
    if (result == 0)
        RefreshAllTimeChartWins();
    (void)SetNetChangedState(0);
    return result;
}

int ShowSWMMResults()
{
    if (CheckSWMMDirs() != 0)
        return -1;
    const bool swmm5 = UsesSwmm5();
    OpenSwmmTextWin(InSwmmWorkDir(swmm5 ? kSwmm5Report : kSwmm4Output), GetStr1(kTxtReportCaption), RESULTTEXTWIN);
    fs::path findings;
    if (FindingsReadable(findings)) {
        OpenSwmmTextWin(findings, GetStr1(kTxtFindingsCaption), RESULTTEXTWIN2);
    } else if (gTraceLevel > 0) {
        const char* input = swmm5 ? kSwmm5Input : kSwmm4Input;
        OpenSwmmTextWin(InSwmmWorkDir(input), input, RESULTTEXTWIN2);
    }
    return 0;
}

int ShowSWMMCheckFindings()
{
    if (CheckSWMMDirs() != 0)
        return -1;
    fs::path findings;
    if (FindingsReadable(findings))
        OpenSwmmTextWin(findings, GetStr1(kTxtFindingsCaption), RESULTTEXTWIN2);
    return 0;
}
