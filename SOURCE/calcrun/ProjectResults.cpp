// The calculation's state and project results as the network elements
// read them. A project's results are the statistics its record keeps from
// the last calculation: the inflow (SUMZUFLUSS), the withdrawal (GESMENGE)
// and the violations of the lower and upper bounds (VIOLATX, both counts
// together).
#include "SOURCE/calcrun/ProjectResults.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/shell/StatusMessages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>

int gQelaActive = 0;

int GetProjectCalcValue(int projectID, const char* fieldName, double* out)
{
    if (!out)
        return 0;
    *out = 0;
    if (!fieldName || !gNetzMngr || !gNetzMngr->Data() || projectID <= 0 || projectID > PRJ_MAXID)
        return 0;
    const CProjectRec* project = gNetzMngr->Data()->ProjectMap().FindID(uint16_t(projectID));
    if (!project)
        return 0;
    const CProjectResults& results = project->mResults;
    if (std::strcmp(fieldName, "SUMZUFLUSS") == 0)
        *out = results.mInflow;
    else if (std::strcmp(fieldName, "GESMENGE") == 0)
        *out = results.mOutflow;
    else if (std::strcmp(fieldName, "VIOLATX") == 0)
        *out = double(results.mBoundErrP) + double(results.mBoundErrX);
    else
        return 0;
    return 1;
}

namespace {

constexpr uint32_t kViolation1 = 0x40;
constexpr uint32_t kViolation2 = 0x80;
// The node's "counted" mark; a node on a layer of its own may keep it.
constexpr uint32_t kCountedMark = 0x100;
constexpr int kTextUnsupplied = 3823;
constexpr int kStatusCategory = 4;

int ProjectIdOf(const CCoreGraficObj* Obj)
{
    return Obj ? int(Obj->mLayerKey & 0xFFFFu) : 0;
}

CCoreGraficObj* CalcObj(int Kind, int32_t I)
{
    int16_t mngr = 0;
    int32_t no = 0;
    (void)GetCalcObjName(Kind, I, &mngr, &no);
    return mngr > 0 && no > 0 ? gNetzMngr->ObjAt(uint16_t(mngr), no - 1) : nullptr;
}

bool Live(const CCoreGraficObj* Obj)
{
    return Obj && !Obj->IsDeleted() && !Obj->IsInactive();
}

// The flows of links without project at their nodes: heat exchangers take
// at their start node, heat generators feed at their end node.
std::map<CCoreGraficObj*, double> ExtraNodeFlows()
{
    static CFldRef fluss("FLUSS", 0);
    std::map<CCoreGraficObj*, double> extra;
    for (uint16_t m : {WAEMNGR, HEATGENERATORMNGR}) {
        CKyxObjArr* links = gNetzMngr->Obj(m);
        for (int32_t n = 1; links && n <= links->Count(); ++n) {
            auto* link = dynamic_cast<CStrObj*>(links->GetObj(n));
            if (!Live(link) || ProjectIdOf(link) != 0)
                continue;
            auto* db = dynamic_cast<CGraficObjwDB*>(link);
            const double q = db ? db->dGetFld(fluss) : 0;
            if (m == WAEMNGR && link->StartKno())
                extra[link->StartKno()] -= q;
            else if (m == HEATGENERATORMNGR && link->EndKno())
                extra[link->EndKno()] += q;
        }
    }
    return extra;
}

// Nodes that count as counted before the links are walked: those on a
// layer of their own that carry the mark.
std::set<CCoreGraficObj*> PreCounted()
{
    static CFldRef layer("LAYER", 0);
    std::set<CCoreGraficObj*> counted;
    CKyxObjArr* nodes = gNetzMngr->Obj(KNOMNGR);
    for (int32_t n = 1; nodes && n <= nodes->Count(); ++n) {
        auto* node = dynamic_cast<CGraficObjwDB*>(nodes->GetObj(n));
        if (Live(node) && (node->mState & kCountedMark) && node->dGetFld(layer) != 0)
            counted.insert(node);
    }
    return counted;
}

} // namespace

void ClearProjectResults()
{
    if (!gNetzMngr || !gNetzMngr->Data())
        return;
    for (auto& [id, project] : gNetzMngr->Data()->ProjectMap().Projects())
        project.mResults = CProjectResults{};
}

void AddProjectFlow(double Flow, int16_t SubNet, CCoreGraficObj* Obj, int ProjectId, int Isolated)
{
    if (!Obj || ProjectId <= 0 || ProjectId > PRJ_MAXID || !gNetzMngr || !gNetzMngr->Data())
        return;
    const bool node = Obj->Typ() == KNOOBJ;
    const uint32_t marks = Obj->mState & (kViolation1 | kViolation2);
    if (!node && Flow == 0 && !Isolated && !marks)
        return;
    CProjectRec* project = gNetzMngr->Data()->ProjectMap().FindID(uint16_t(ProjectId));
    if (!project)
        return;
    CProjectResults& r = project->mResults;
    if (Flow < 0)
        r.mOutflow -= Flow;
    else
        r.mInflow += Flow;
    r.mCalcErr += Isolated ? 1 : 0;
    r.mBoundErrP += (marks & kViolation1) ? 1 : 0;
    r.mBoundErrX += (marks & kViolation2) ? 1 : 0;
    r.mSubNets.insert(uint16_t(SubNet));
    r.mNodeCount += node ? 1 : 0;
}

void CollectProjectNodeFlows(CCalcData& Cd)
{
    if (gQelaActive || gCalcRunState.FireFlowMode != 0 || gApplState.BatchJobRunning || !gNetzMngr ||
        !Cd.knoa || !Cd.knob || !Cd.qe)
        return;
    std::set<CCoreGraficObj*> counted = PreCounted();
    const std::map<CCoreGraficObj*, double> extra = ExtraNodeFlows();
    for (int32_t i = 1; i <= Cd.lmax; ++i) {
        const int32_t ends[2] = {Cd.knoa[i - 1], Cd.knob[i - 1]};
        if (ends[0] < 1 || ends[0] > Cd.nkmax || ends[1] < 1 || ends[1] > Cd.nkmax)
            continue;
        CCoreGraficObj* link = CalcObj(CALCOBJ_LINK, i);
        for (int32_t k : ends) {
            CCoreGraficObj* node = CalcObj(CALCOBJ_NODE, k);
            if (!node || !counted.insert(node).second)
                continue;
            const auto e = extra.find(node);
            const double q = double(Cd.qe[k - 1]) + (e != extra.end() ? e->second : 0.0);
            const int isolated = Cd.kni && (Cd.kni[k - 1] & kKniUnsupplied) ? 1 : 0;
            AddProjectFlow(q, Cd.isnum ? Cd.isnum[i - 1] : 0, node, ProjectIdOf(link), isolated);
        }
    }
}

void ReportUnsuppliedNodes(CCalcData& Cd)
{
    if (!Cd.kni || !Cd.qe)
        return;
    int32_t count = 0;
    int32_t first = 0;
    double sum = 0;
    std::set<int16_t> subNets;
    for (int32_t n = 0; n < Cd.nkmax; ++n) {
        if (!(Cd.kni[n] & kKniUnsupplied))
            continue;
        first = first ? first : n + 1;
        ++count;
        sum += std::fabs(double(Cd.qe[n]));
        if (Cd.iknum && Cd.iknum[n] != 0)
            subNets.insert(Cd.iknum[n]);
    }
    if (count == 0)
        return;
    const int kind = sum == 0 ? LOG_BOTH : LOG_ERROR;
    StatusLog2Msg(kind, kStatusCategory, GetStr2(kTextUnsupplied), std::max<int>(1, int(subNets.size())),
                  int(count), sum, UnitPlaceholderText("StrLsm3"), int(first));
}
