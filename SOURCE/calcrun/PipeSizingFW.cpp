// The fire-water pipe sizing run and its evaluation passes.
#include "SOURCE/calcrun/PipeSizingFW.h"
#include "SOURCE/calcrun/PipeToolsPriv.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/editor/FldRules.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/shell/WindowsLayer.h"
#include "SOURCE/styles/StyleMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/GrafWinRefresh.h"
#include "SOURCE/views/NetChangedState.h"
#include "SOURCE/views/SubWinMgr.h"

#include <cmath>
#include <cstdio>
#include <vector>

using namespace pipetools;

namespace {

constexpr int kTxtTitle = 20471;
constexpr int kTxtNoTypes = 2867;
constexpr int kTxtCalcFailed = 2118;
constexpr int kTxtLargestBreaks = 3828;

CFldRef sDiaStatus("DIASTATUS");
CFldRef sDPRel("DPREL");
CFldRef sVM("VM");
CFldRef sDM("DM");
CFldRef sRohrTyp("ROHRTYP");

using TypeVec = std::vector<const PipeTypeSizingList::value_type*>;

TypeVec Types(const PipeTypeSizingList& list)
{
    TypeVec v;
    v.reserve(list.size());
    for (const auto& entry : list)
        v.push_back(&entry);
    return v;
}

// The type one larger than pos: the largest stays; past the smallest
// gives the smallest.
int Larger(const TypeVec& types, int pos)
{
    if (pos == SIZING_PAST_SMALLEST)
        return 0;
    return pos + 1 < int(types.size()) ? pos + 1 : pos;
}

const char* NameAt(const TypeVec& types, int pos)
{
    return pos >= 0 && pos < int(types.size()) ? types[size_t(pos)]->second.c_str() : "";
}

bool Marked(CLeiObj* p)
{
    char status[256] = {};
    return p->GetStr(sDiaStatus, status)[0] == '?';
}

int SetDiameter(CLeiObj* p, const TypeVec& types, int pos)
{
    (void)p->SetDouble(sDM, double(types[size_t(pos)]->first));
    return FlushPipe(p);
}

// The marked pipes that still follow the descent take the current type.
int AssignCurrent(const TypeVec& types, int current, std::map<int32_t, int>& assignments)
{
    CKyxObjArr* pipes = Pipes();
    for (int32_t n = 1; n <= pipes->Count(); ++n) {
        CLeiObj* p = PipeAt(n);
        if (!p || !Marked(p) || (p->mState & SIZINGMARK_FROZEN))
            continue;
        assignments[n] = current;
        if (SetDiameter(p, types, current) != 0)
            return -1;
    }
    return 0;
}

// One calculation without diameter optimisation of its own: 0, or -1
// when it failed (message 2118) or the parameters could not be written.
int Calculate()
{
    gNetzMngr->GenData()->OPTIDIA = 'N';
    if (gNetzMngr->WriteGenData() != 0) {
        MessageDlogTxt(kTxtCalcFailed);
        return -1;
    }
    if (CalcSteadyState() != 0 || CalcFailed()) {
        MessageDlogTxt(kTxtCalcFailed);
        return -1;
    }
    return 0;
}

// The types of a completed sizing into ROHRTYP, told to the content lists.
int WriteTypes(const TypeVec& types, const std::map<int32_t, int>& assignments)
{
    CKyxObjArr* pipes = Pipes();
    const int16_t fld = pipes->DB() ? sRohrTyp.GetFldNoInDB(pipes->DB()) : 0;
    for (int32_t n = 1; n <= pipes->Count(); ++n) {
        CLeiObj* p = PipeAt(n);
        const auto found = assignments.find(n);
        if (!p || !Marked(p) || found == assignments.end())
            continue;
        const char* name = NameAt(types, found->second);
        (void)p->SetStr(sRohrTyp, name);
        if (FlushPipe(p) != 0)
            return -1;
        (void)FldValueChanged(LEIMNGR, p->RecNo(), fld, 0, name);
    }
    return 0;
}

void FinishCompleted()
{
    if (CalcSteadyState() != 0 || CalcFailed())
        MessageDlogTxt(kTxtCalcFailed);
    (void)SetNetChangedState(0);
    (void)gStyleMngr.UpdateFldStyles(0, 0, 0);
    gSubWinMgr.UpdateSubs(0);
    InvalidateGrafWin();
}

// The descent and the increment passes; 0 when they came to an end with
// every marked pipe within the limits.
int SizingLoop(const PipeTypeSizingList& list, std::map<int32_t, int>& assignments, CStatusWindow& progress)
{
    const TypeVec types = Types(list);
    const int largest = int(types.size()) - 1;
    int current = largest;
    int modified = 0;
    long step = 0;
    bool done = false;
    while (!(current == SIZING_PAST_SMALLEST && done)) {
        char status[256];
        std::snprintf(status, sizeof status, "increment loop (%d modified)", modified);
        if (current != SIZING_PAST_SMALLEST) {
            std::snprintf(status, sizeof status, "%s", NameAt(types, current));
            if (AssignCurrent(types, current, assignments) != 0)
                return -1;
        }
        (void)progress.ShowProgress(0, 0, step, long(types.size()), status);
        ++step;
        if (Calculate() != 0)
            return -1;
        int stuck = 0;
        modified = RunDMOptiFW(list, current, assignments, &stuck);
        if (modified < 0)
            return -1;
        // At the largest type nothing can be raised: neither in the first
        // step nor in a pass whose limit breakers are all there already.
        const bool allStuck = current == SIZING_PAST_SMALLEST && modified > 0 && stuck == modified;
        if ((current == largest && modified > 0) || allStuck) {
            MessageDlog(GetStr1(kTxtLargestBreaks), double(types[size_t(largest)]->first), modified);
            return -1;
        }
        if (current != SIZING_PAST_SMALLEST)
            --current;
        else if (modified == 0)
            done = true;
    }
    return 0;
}

} // namespace

int RunDMOptiFW(const PipeTypeSizingList& typeList, int current, std::map<int32_t, int>& assignments, int* stuck)
{
    const TypeVec types = Types(typeList);
    if (stuck)
        *stuck = 0;
    CKyxObjArr* pipes = Pipes();
    if (!pipes || types.empty())
        return 0;
    const int next = Larger(types, current);
    const int largest = int(types.size()) - 1;
    int count = 0;
    for (int32_t n = 1; n <= pipes->Count(); ++n) {
        CLeiObj* p = PipeAt(n);
        if (!p || !Marked(p))
            continue;
        const double loss = std::fabs(p->dGetFld(sDPRel) / 1000);
        const double vm = p->dGetFld(sVM);
        const bool lossBad = gOptnTool.DMOptiFWMaxPressLoss != 0 && loss > gOptnTool.DMOptiFWMaxPressLoss;
        const bool speedBad = gOptnTool.DMOptiFWMaxSpeed != 0 && std::fabs(vm) > gOptnTool.DMOptiFWMaxSpeed;
        const bool frozen = (p->mState & SIZINGMARK_FROZEN) != 0;
        const char* state = frozen ? "done" : "proc";
        if (lossBad || speedBad) {
            int& assigned = assignments[n];
            if (frozen) {
                TraceMsg(1, "           Old Type %s\n", NameAt(types, assigned));
                if (stuck && assigned == largest)
                    ++*stuck;
                assigned = Larger(types, assigned);
                state = "incr";
            } else {
                assigned = next;
                p->mState |= SIZINGMARK_FROZEN;
                state = "fix!";
            }
            if (SetDiameter(p, types, assigned) != 0)
                return -1;
            ++count;
        }
        const auto found = assignments.find(n);
        TraceMsg(1, "RunDMOptiFW: Pipe %5d (%s) %-16s: %10.4f mbar, %8.3f m/s\n", int(n), state,
                 found == assignments.end() ? "" : NameAt(types, found->second), loss * 1000, vm);
    }
    return count;
}

int SizeFireWaterPipes()
{
    PipeTypeSizingList list;
    if (!Pipes() || FillPipeTypeSizingList(&list, 0) <= 0 || list.empty()) {
        MessageDlogTxt(kTxtNoTypes);
        return -1;
    }
    (void)WriteToolLog(kTxtTitle, "qmax = %f, vmax = %f", double(gOptnTool.DMOptiFWMaxPressLoss),
                       double(gOptnTool.DMOptiFWMaxSpeed));
    CKyxObjArr* pipes = Pipes();
    for (int32_t n = 1; n <= pipes->Count(); ++n)
        if (CLeiObj* p = PipeAt(n))
            p->mState &= ~SIZINGMARK_FROZEN;
    CStatusWindow progress;
    (void)progress.Open(1, int(list.size()), 50, "%s", ToolTitle(kTxtTitle).c_str());
    std::map<int32_t, int> assignments;
    int result = SizingLoop(list, assignments, progress);
    if (result == 0)
        result = WriteTypes(Types(list), assignments);
    if (result == 0)
        FinishCompleted();
    (void)progress.Close();
    CloseStatusWinIfTemp();
    return result;
}
