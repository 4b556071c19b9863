// The critical-pipe analysis's run: the calculation with all pipes open,
// one calculation per pipe with that pipe closed, the counts of the
// consuming nodes after each, the results in the pipe table and the chain
// references resolved at the end.
#include "SOURCE/calcrun/CriticalPipes.h"
#include "SOURCE/calcrun/PipeToolsPriv.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/SeriesRunGuard.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/elemdlg/CriticalPipesCallback.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/StatusBar.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace pipetools;

namespace {

constexpr const char* kSrc = "CriticalPipesRun.cpp";
constexpr int kTxtNetName = 2117;
constexpr int kTxtTitle = 20468;
constexpr int kTxtMarkStatus = 20458;
constexpr int kTxtAskGoOn = 1982;
constexpr int kTxtCalcFailed = 2118;
constexpr int kTxtFieldMissing = 2535;
constexpr int kTxtNotWritten = 1721;
constexpr int kTxtYes = 220;
constexpr int kTxtNo = 221;
constexpr int kNodeProgressEvery = 5000;

CFldRef sStat("CRITISTAT");
CFldRef sLowNo("CRITICHNO");
CFldRef sLowSum("CRITICHYD");
CFldRef sZeroNo("CRITICTOP");
CFldRef sZeroSum("CRITICTSM");
CFldRef sZufluss("ZUFLUSS");
CFldRef sPrech("PRECH");
CFldRef sPLimit("PLIMITLOW");

CFldRef* const kNumberFlds[] = {&sLowSum, &sLowNo, &sZeroSum, &sZeroNo};

// The five result fields must be in the pipe table, else the results of
// the run would be lost without a word.
int CheckResultFields()
{
    CKyxDbObj* db = Pipes() ? Pipes()->DB() : nullptr;
    if (!db || !db->HasFile())
        return -1;
    for (CFldRef* f : {&sStat, &sLowNo, &sLowSum, &sZeroNo, &sZeroSum})
        if (f->GetFldNoInDB(db) <= 0) {
            MessageDlog(GetStr1(kTxtFieldMissing), f->Name(), db->Path());
            return -1;
        }
    return 0;
}

// Nodes at which a regulator starts or to which a tank is attached keep
// their pressure from elsewhere.
bool FedFromElsewhere(CKnoObj* n)
{
    return n->CountConnectedObjs(0, 0, 1, 0, 1, 0, 0, 0, 0, 0) > 0;
}

// The calculation with all pipes open and its counts; -1 when it failed
// or the user does not want to go on.
int StartCounts()
{
    (void)StatusWinText(0, 0, GetStr1(kTxtNetName), gNetzMngr->NetName());
    const int result = CalcSteadyState();
    int low = 0;
    int zero = 0;
    double lowSum = 0;
    double zeroSum = 0;
    const int failed = EvalCriticalNodes(low, lowSum, zero, zeroSum);
    if (result != 0 || failed) {
        MessageDlogTxt(kTxtCalcFailed);
        CloseStatusWinIfTemp();
        return -1;
    }
    if (low != 0 || lowSum != 0) {
        const std::string yes = GetStr1(kTxtYes);
        const std::string no = GetStr2(kTxtNo);
        if (Ask4Dlog(yes.c_str(), no.c_str(), nullptr, nullptr, GetStr3(kTxtAskGoOn), low, zero) != 0) {
            CloseStatusWinIfTemp();
            return -1;
        }
    }
    const char* nodes = GetElementListName(KNOMNGR);
    (void)WriteToolLog(kTxtTitle, "pmin = %.3f; START: %d %s: p < pmin; %d %s: p = 0",
                       double(gOptnTool.CritMinPress), low, nodes, zero, nodes);
    return 0;
}

// One pipe: left out, or calculated closed with its counts written. 0, or
// -1 when a record could not be written.
int RunPipe(CLeiObj* pipe)
{
    const int excluded = IsPipeExcluded(pipe);
    if (excluded != 0)
        return excluded < 0 ? -1 : 0;
    const int failed = CalcWithPipeClosed(pipe);
    int low = 0;
    int zero = 0;
    double lowSum = 0;
    double zeroSum = 0;
    (void)EvalCriticalNodes(low, lowSum, zero, zeroSum);
    const int written = WriteCriticalResult(pipe, low, lowSum, zero, zeroSum, failed);
    gCalcRunState.SeriesRun = 1;
    return written;
}

// The network's real state again after the pipes were closed one by one:
// one calculation with every pipe open, so that the tables do not keep
// the results of the last pipe closed. -1 when it failed.
int CalcAllPipesOpen()
{
    gCriticalPipeNo = 0;
    const int result = CalcSteadyState();
    CloseStatusWinIfTemp();
    if (result != 0 || CalcFailed()) {
        MessageDlogTxt(kTxtCalcFailed);
        return -1;
    }
    return 0;
}

// The loop over the pipes with the callback in force; the guard puts the
// callback, NEUSTART, SeriesRun and the batch-run flag back on every way
// out. -1 when a record could not be written.
int RunPipeLoop()
{
    const CSeriesRunGuard guard;
    gCalcRunState.SeriesRun = 0;
    gBatchMode = 1;
    CKyxObjArr* pipes = Pipes();
    const int32_t count = pipes->Count();
    CStatusWindow progress;
    (void)progress.Open(1, int(count), 50, "%s", ToolTitle(kTxtTitle).c_str());
    InstallCriticalPipesCallback();
    gNetzMngr->GenData()->NEUSTART = 'N';
    const bool selected = SelectionOnly();
    int result = 0;
    for (int32_t n = 1; n <= count && result == 0; ++n) {
        CLeiObj* pipe = PipeAt(n);
        if (!pipe || (selected && !pipe->Selected()))
            continue;
        char name[256] = {};
        if (progress.ShowProgress(0, 0, n, count, pipe->GetName(name)))
            break;
        result = RunPipe(pipe);
    }
    const int reopened = CalcAllPipesOpen();
    (void)progress.Close();
    return result == 0 ? reopened : result;
}

// The four number fields among the pipe table's columns in the editor.
void ShowResultColumns()
{
    CKyxDbObj* db = Pipes()->DB();
    for (CFldRef* f : kNumberFlds)
        if (f->GetFldNoInDB(db) > 0)
            (void)db->EdiFlds().AddRef(f);
    OpenEdiForInputMenu(LEIMNGR);
    UpdateAllEdiWins(1);
}

} // namespace

namespace pipetools {

int FlushPipe(CLeiObj* pipe)
{
    if (pipe->FlushRec() == 0)
        return 0;
    const int error = errno;
    CKyxDbObj* db = pipe->DB();
    MessageDlog(GetStr1(kTxtNotWritten), db ? db->Path() : "", std::strerror(error));
    return -1;
}

bool SelectionOnly()
{
    CKyxObjArr* pipes = Pipes();
    return gOptnTool.UseSelection && pipes && pipes->SelectCount() > 0;
}

// A pipe left out has no numbers: its number columns stay blank, which
// every dBASE reader takes as "no value" (a lone "-" is no number), and
// only a number field kept as a character column shows "-".
int WriteNotCalculated(CLeiObj* pipe, const char* status)
{
    CKyxDbObj* db = pipe->DB();
    for (CFldRef* f : kNumberFlds) {
        const int16_t no = db ? f->GetFldNoInDB(db) : int16_t(0);
        (void)pipe->SetStr(*f, no > 0 && db->FldTyp(no) == 'C' ? "-" : "");
    }
    (void)pipe->SetStr(sStat, status);
    return FlushPipe(pipe);
}

std::string ToolTitle(int textNo)
{
    std::string text = GetStr1(textNo);
    for (size_t p; (p = text.find("...")) != std::string::npos;)
        text.erase(p, 3);
    std::erase(text, '~');
    return text;
}

} // namespace pipetools

int EvalCriticalNodes(int& lowCount, double& lowSum, int& zeroCount, double& zeroSum)
{
    lowCount = zeroCount = 0;
    lowSum = zeroSum = 0;
    const int failed = CalcFailed() ? 1 : 0;
    CKyxObjArr* nodes = Nodes();
    const int32_t count = nodes ? nodes->Count() : 0;
    for (int32_t i = 1; i <= count; ++i) {
        if (i % kNodeProgressEvery == 0)
            (void)StatusProgress(0, 0, i, count, "Getting Results");
        auto* n = dynamic_cast<CKnoObj*>(nodes->GetObj(i));
        if (!n || n->IsDeleted() || n->IsStateHidden())
            continue;
        const double q = n->dGetFld(sZufluss);
        if (q >= 0 || FedFromElsewhere(n))
            continue;
        double limit = n->dGetFld(sPLimit);
        if (limit == 0)
            limit = gOptnTool.CritMinPress;
        const double floor = limit < 0 ? limit : 0;
        const double p = n->dGetFld(sPrech);
        if (p >= floor && p > 0 && !failed) {
            if (p < limit) {
                ++lowCount;
                lowSum -= q;
            }
        } else {
            ++zeroCount;
            zeroSum -= q;
        }
    }
    return failed;
}

int CalcWithPipeClosed(CStrObj* pipe)
{
    gCriticalPipeNo = pipe->ArrNo();
    const int result = CalcSteadyState();
    const int failed = result != 0 || CalcFailed() ? 1 : 0;
    CloseStatusWinIfTemp();
    return failed;
}

int WriteCriticalResult(CStrObj* pipe, int lowCount, double lowSum, int zeroCount, double zeroSum, int failed)
{
    auto* p = dynamic_cast<CLeiObj*>(pipe);
    if (!p)
        return -1;
    (void)p->SetStr(sStat, failed ? "ERROR" : "OK");
    (void)p->SetDouble(sLowSum, lowSum);
    (void)p->SetLong(sLowNo, lowCount);
    (void)p->SetDouble(sZeroSum, zeroSum);
    (void)p->SetLong(sZeroNo, zeroCount);
    return FlushPipe(p);
}

int ResolveChainResults()
{
    CKyxObjArr* pipes = Pipes();
    if (!pipes)
        return -1;
    StatusBarPrintf("%s", ToolTitle(kTxtMarkStatus).c_str());
    const bool selected = SelectionOnly();
    for (int32_t i = 1; i <= pipes->Count(); ++i) {
        CLeiObj* p = PipeAt(i);
        if (!p || (selected && !p->Selected()))
            continue;
        char status[256] = {};
        p->GetStr(sStat, status);
        if (std::strncmp(status, "=#", 2) != 0)
            continue;
        const long n = std::strtol(status + 2, nullptr, 10);
        if (n <= 0 || n >= pipes->Count()) {
            InternalError("arrNo > 0 && arrNo < pl.Count()", int32_t(n), kSrc, __LINE__);
            return -1;
        }
        auto* chain = dynamic_cast<CLeiObj*>(pipes->GetObj(int32_t(n)));
        if (!chain)
            return -1;
        char text[256] = {};
        for (CFldRef* f : kNumberFlds)
            (void)p->SetStr(*f, chain->GetStr(*f, text));
        char own[256] = {};
        std::snprintf(own, sizeof own, "%s (#%ld)", chain->GetStr(sStat, text), n);
        (void)p->SetStr(sStat, own);
        if (FlushPipe(p) != 0)
            return -1;
    }
    return 0;
}

int RunCriticalPipes()
{
    if (!Pipes() || Pipes()->Count() == 0 || !Nodes() || CheckResultFields() != 0)
        return -1;
    if (StartCounts() != 0)
        return -1;
    PrepareCriticalMarks();
    const int looped = RunPipeLoop();
    (void)SetNetChangedState(1);
    ShowResultColumns();
    const int resolved = ResolveChainResults();
    CloseStatusWinIfTemp();
    return looped == 0 && resolved == 0 ? 0 : -1;
}
