// Fire-flow simulation: flow steps, the search for the lowest pressure,
// the pressure judgement and the results written into the hydrants, the
// names of inserted nodes and the hydrant lists.
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/calcrun/FireFlowPriv.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MngrArrNoSet.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/WorldPoint.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/FldLimits.h"
#include "SOURCE/tables/OneObjFld.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kSrc = "KYXFIREF";
constexpr float kNoPressure = 1e20f;
constexpr std::array<double, HYDFLOWSTEPCOUNT_DE> kStepsDE = {192, 96, 48, 24, 0};
constexpr std::array<double, HYDFLOWSTEPCOUNT_US> kStepsUS = {18930, 14195, 11360, 9465, 8520, 7570,
                                                              5680,  4260,  3785,  2840, 1900, 0};

CFldRef sFwCalcP("FWCALCP", 0);
CFldRef sFwCalcF("FWCALCF", 0);
CFldRef sCalcGeoH("CALCGEOH", 0);
CFldRef sFwBadP("FWBADP", 0);
CFldRef sFwBadNode("FWBADNODE", 0);
CFldRef sFwBadPT("FWBADPT", 0);
CFldRef sFwBadNodeT("FWBADNODET", 0);
CFldRef sCalcStat("CALCSTAT", 0);
CFldRef sPrech("PRECH", 0);
CFldRef sDp("DP", 0);
CFldRef sPMess("PMESS", 0);
CFldRef sSchiebNo("SCHIEBNO", 0);
CFldRef sPLimitLow("PLIMITLOW", 0);
CFldRef sHauFMin("FWHAUFMIN", 0);
CFldRef sHauFMax("FWHAUFMAX", 0);
CFldRef sHauCount("FWHAUCOUNT", 0);

std::vector<int32_t> sInserted;

CGraficObjwDB* NodeObj(int32_t No)
{
    CKyxObjArr* knos = gNetzMngr ? gNetzMngr->Obj(KNOMNGR) : nullptr;
    return knos && No >= 1 && No <= knos->Count() ? dynamic_cast<CGraficObjwDB*>(knos->GetObj(No)) : nullptr;
}

bool Counts(CHydObj* Hyd)
{
    return Hyd && !Hyd->IsInactive();
}

void Append(char* Out, size_t Size, const char* Text)
{
    const size_t have = std::strlen(Out);
    if (have + 1 < Size)
        std::snprintf(Out + have, Size - have, "%s", Text);
}

void AppendHyd(CHydObj& Hyd, char* Out, size_t Size, int Details, const CWorldPoint* Ref)
{
    char id[64];
    Append(Out, Size, GetHydIdText(Hyd, id, sizeof id));
    if (!Details)
        return;
    static CFldRef flow("FWCALCF", 0);
    char extra[96];
    if (Ref)
        std::snprintf(extra, sizeof extra, "(%.1fm3, %.1fm)", Hyd.dGetFld(flow), WorldDist(*Ref, Hyd.mPos));
    else
        std::snprintf(extra, sizeof extra, "(%.1f)", Hyd.dGetFld(flow));
    Append(Out, Size, extra);
}

} // namespace

namespace firefl {

CHydObj* Hydrant(int32_t No)
{
    CKyxObjArr* hyds = gNetzMngr ? gNetzMngr->Obj(HYDMNGR) : nullptr;
    return hyds && No >= 1 && No <= hyds->Count() ? dynamic_cast<CHydObj*>(hyds->GetObj(No)) : nullptr;
}

void ForgetInserted()
{
    sInserted.clear();
}

void RememberInserted(int32_t HydNo)
{
    sInserted.push_back(HydNo);
}

int32_t InsertedHydrant(int32_t k)
{
    return k >= 0 && size_t(k) < sInserted.size() ? sInserted[size_t(k)] : 0;
}

} // namespace firefl

int GetHydStepCount()
{
    switch (gOptnTool.BrandStationMode) {
    case 2:
        return HYDFLOWSTEPCOUNT_DE;
    case 3:
        return HYDFLOWSTEPCOUNT_US;
    default:
        return 1;
    }
}

bool IsHydStepMode()
{
    return gOptnTool.BrandStationMode == 2 || gOptnTool.BrandStationMode == 3;
}

double GetHydStepFlow(int Step)
{
    double flow = 0;
    switch (gOptnTool.BrandStationMode) {
    case 2:
        if (Step < 0 || Step >= HYDFLOWSTEPCOUNT_DE) {
            InternalError("i >= 0 && i < HYDFLOWSTEPCOUNT_DE", Step, kSrc, __LINE__);
            return 0;
        }
        flow = kStepsDE[size_t(Step)];
        break;
    case 3:
        if (Step < 0 || Step >= HYDFLOWSTEPCOUNT_US) {
            InternalError("i >= 0 && i < HYDFLOWSTEPCOUNT_US", Step, kSrc, __LINE__);
            return 0;
        }
        flow = kStepsUS[size_t(Step)] * 60 / 1000;
        break;
    default:
        return 0;
    }
    return gNetzMngr && gNetzMngr->GenData()->USELPERSEC ? flow / 3.6 : flow;
}

bool FindMinPressNode(CCalcData& Cd, float& Pmin, int32_t& Node, int SubNet, float& PminSub, int32_t& NodeSub,
                      int CheckLimits)
{
    Pmin = kNoPressure;
    PminSub = kNoPressure;
    Node = 0;
    NodeSub = 0;
    bool found = false;
    for (int32_t i = 0; i < Cd.nkmax; ++i) {
        // Outside a fire-flow run no nodes are inserted: every solver node
        // of the node table is a network node.
        const bool network = gCalcRunState.FireFlowMode == 0 || i < gFireFlowData.Orgkmax;
        CGraficObjwDB* obj = network ? NodeObj(i + 1) : nullptr;
        if (!CheckLimits && obj && (obj->mState & kFireFlowMark))
            continue;
        const int16_t kni = Cd.kni ? Cd.kni[i] : 0;
        if ((!CheckLimits && network && (kni & 1)) || (kni & kKniSkip) || (kni & kKniUnsupplied) || Cd.qe[i] >= 0)
            continue;
        const float p = Cd.p[i];
        // A node without a limit of its own or of its field is never below
        // it.
        if (CheckLimits && obj) {
            const float limit = NodeLowerPressLimit(*obj);
            if (limit == 0 || limit <= p)
                continue;
        }
        if (p < Pmin) {
            Pmin = p;
            Node = i;
            found = true;
        }
        if (p < PminSub && Cd.iknum && Cd.iknum[i] == SubNet) {
            PminSub = p;
            NodeSub = i;
            if (CheckLimits)
                found = true;
        }
    }
    if (!found)
        Pmin = 0;
    return found;
}

float NodeLowerPressLimit(CGraficObjwDB& Node)
{
    if (const float own = Node.GetFloat(sPLimitLow); own > 0)
        return own;
    CKyxDbObj* db = Node.DB();
    const OneObjFld* desc = db && db->CheckFldRef(sPrech) > 0 ? db->FldDescOfRef(sPrech) : nullptr;
    float lo = 0;
    float hi = 0;
    return desc && GetMinMax(*desc, &lo, &hi) ? lo : 0;
}

int CheckHydPressure(CCalcData& Cd, float& Pmin, int32_t& Node, int SubNet, float& PminSub, int32_t& NodeSub)
{
    (void)FindMinPressNode(Cd, Pmin, Node, SubNet, PminSub, NodeSub, 0);
    if (CalcFailed())
        return 0;
    const bool inSub = gOptnTool.BrandPressInSubNet != 0;
    const float x = inSub ? PminSub : Pmin;
    gFireFlowData.PressOk = x >= gOptnTool.BrandStationPress ? 1 : 0;
    gFireFlowData.BadKno = (inSub ? NodeSub : Node) + 1;
    if (!IsHydStepMode())
        return 1;
    const int last = GetHydStepCount() - 1;
    if (gFireFlowData.PressOk)
        gFireFlowData.StepNo = last;
    return gFireFlowData.StepNo >= last ? 1 : 0;
}

int WriteHydResults(CCalcData& Cd, CHydObj& Hyd, int32_t& PairOffset, float Pmin, int32_t Node, float PminSub,
                    int32_t NodeSub)
{
    const int32_t H = gFireFlowData.Orgkmax + 2 * (PairOffset / 2) + 1;
    if (H < 0 || H >= Cd.nkmax) {
        InternalError("hydrant node < kmax", H, kSrc, __LINE__);
        return -1;
    }
    const float p = Cd.p[H];
    const float qe = Cd.qe[H];
    if (gCalcRunState.FireFlowMode == 2) {
        (void)Hyd.SetFloat(sPrech, p);
        (void)Hyd.SetFloat(sFwCalcF, -qe);
        const float measured = Hyd.GetFloat(sPMess);
        (void)Hyd.SetFloat(sDp, measured == 0 ? 0.0f : p - measured);
        PairOffset += 2;
        return 0;
    }
    char name[256];
    (void)Hyd.SetFloat(sFwCalcP, p);
    (void)Hyd.SetFloat(sFwCalcF, -qe);
    (void)Hyd.SetFloat(sCalcGeoH, Cd.gh[H]);
    (void)Hyd.SetFloat(sFwBadP, Pmin);
    (void)Hyd.SetStr(sFwBadNode, GetCalcNodeName(Node + 1, name, sizeof name));
    if (PminSub != kNoPressure) {
        (void)Hyd.SetFloat(sFwBadPT, PminSub);
        (void)Hyd.SetStr(sFwBadNodeT, GetCalcNodeName(NodeSub + 1, name, sizeof name));
    }
    const int failed = CalcFailed();
    if (gFireFlowData.AllHyds) {
        (void)Hyd.SetLogical(sCalcStat, failed ? 0 : 1);
    } else {
        gFireFlowResult.Error = p <= 0 || qe > 0 ? 1 : 0;
        gFireFlowResult.Inflow = qe > 0 ? 1 : 0;
        gFireFlowResult.Written = 1;
        (void)Hyd.SetLogical(sCalcStat, !failed && !gFireFlowResult.Error ? 1 : 0);
    }
    PairOffset += 2;
    return 0;
}

char* GetCalcNodeName(int32_t NodeNo, char* Buf, size_t Size)
{
    std::snprintf(Buf, Size, "?");
    if (NodeNo >= 1 && NodeNo <= gFireFlowData.Orgkmax) {
        int16_t mngr = 0;
        int32_t no = 0;
        (void)GetCalcObjName(CALCOBJ_NODE, NodeNo, &mngr, &no);
        CKyxObjArr* arr = mngr > 0 ? gNetzMngr->Obj(uint16_t(mngr)) : nullptr;
        auto* obj = arr && no >= 1 && no <= arr->Count() ? dynamic_cast<CGraficObjwDB*>(arr->GetObj(no)) : nullptr;
        if (obj) {
            char name[256] = {};
            std::snprintf(Buf, Size, "%s", obj->GetName(name));
        }
        return Buf;
    }
    if (NodeNo <= gFireFlowData.Orgkmax)
        return Buf;
    if (!gFireFlowData.AllHyds) {
        std::snprintf(Buf, Size, "Hyd %d", int(gFireFlowData.CurHyd));
        return Buf;
    }
    // The pair the node belongs to names the hydrant inserted there.
    const int32_t hyd = firefl::InsertedHydrant((NodeNo - gFireFlowData.Orgkmax - 1) / 2);
    if (hyd > 0)
        std::snprintf(Buf, Size, "Hyd %d", int(hyd));
    return Buf;
}

char* GetHydIdText(CHydObj& Hyd, char* Out, size_t Size)
{
    char text[256] = {};
    Hyd.GetStr(sSchiebNo, text);
    std::string s(text);
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    if (!s.empty())
        std::snprintf(Out, Size, "\"%s\"", s.c_str());
    else
        std::snprintf(Out, Size, "%d", int(Hyd.ArrNo()));
    return Out;
}

char* FormatHydList(const CMngrArrNoSet& Set, char* Out, size_t Size, int Details, const CWorldPoint* Ref,
                    CHydObj* Single)
{
    if (Size == 0)
        return Out;
    Out[0] = 0;
    if (CalcFailed()) {
        Append(Out, Size, "SIM.ERROR!");
        if (!Details)
            return Out;
    }
    if (Single) {
        Out[0] = 0;
        AppendHyd(*Single, Out, Size, Details, Ref);
        return Out;
    }
    bool first = true;
    for (int32_t no : Set.mNos) {
        CHydObj* hyd = firefl::Hydrant(no);
        if (!hyd || !hyd->Selected())
            continue;
        if (!first)
            Append(Out, Size, "; ");
        first = false;
        AppendHyd(*hyd, Out, Size, Details, Ref);
    }
    return Out;
}

int CountSelectedHyds(const CMngrArrNoSet& Set)
{
    int n = 0;
    for (int32_t no : Set.mNos)
        if (CHydObj* hyd = firefl::Hydrant(no); hyd && hyd->Selected())
            ++n;
    return n;
}

int ClearHydResults(const CMngrArrNoSet* Only)
{
    CKyxObjArr* hyds = gNetzMngr ? gNetzMngr->Obj(HYDMNGR) : nullptr;
    for (int32_t n = 1; hyds && n <= hyds->Count(); ++n) {
        CHydObj* hyd = firefl::Hydrant(n);
        if (!Counts(hyd) || (Only && !Only->Contains(n)))
            continue;
        if (gCalcRunState.FireFlowMode == 2) {
            (void)hyd->SetFloat(sPrech, 0);
            (void)hyd->SetFloat(sDp, 0);
            continue;
        }
        for (CFldRef* text : {&sFwBadP, &sFwBadNode, &sFwBadPT, &sFwBadNodeT, &sCalcStat})
            (void)hyd->SetStr(*text, "");
        (void)hyd->SetFloat(sFwCalcP, 0);
        (void)hyd->SetFloat(sFwCalcF, 0);
    }
    return 0;
}

int ClearAllHydResults()
{
    return ClearHydResults(nullptr);
}

int ClearHydHouseStats()
{
    CKyxObjArr* hyds = gNetzMngr ? gNetzMngr->Obj(HYDMNGR) : nullptr;
    for (int32_t n = 1; hyds && n <= hyds->Count(); ++n)
        if (CHydObj* hyd = firefl::Hydrant(n); Counts(hyd))
            for (CFldRef* f : {&sHauFMin, &sHauFMax, &sHauCount})
                (void)hyd->SetFloat(*f, 0);
    return 0;
}
