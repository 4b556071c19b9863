// The fire-flow check of one house: the hydrants nearest to it are tried
// one by one (stage 0, from the flows they deliver on their own) and then
// together (stage 1, calculated), the weakest giving way to the next
// nearest once BrandHouseMaxHydCount work together, until their flow
// covers the house's demand or no hydrant within reach is left.
#include "SOURCE/netfiles/FireFlowHouseGateway.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kTextNoSingleHyd = 1873;
constexpr int kTextObjProtectPass0 = 1886;
constexpr int kTextObjProtect = 1891;
constexpr int kTextNotMet = 3628;
constexpr int kTextMet = 3629;
constexpr int kTextTrialFailed = 3630;
constexpr int kTextNoNode = 3640;
constexpr int kTextLowPress = 3694;
constexpr int kTextSimError = 3829;
constexpr int kTextTrials = 3835;
constexpr size_t kListMax = 512;

CFldRef sKnoNum("KNONUM", 0);
CFldRef sFwMenge("FWMENGE", 0);
CFldRef sFwObjMenge("FWOBJMENGE", 0);
CFldRef sFwMaxMenge("FWMAXMENGE", 0);
CFldRef sFwUsedHyds("FWUSEDHYDS", 0);
CFldRef sCalcStat("CALCSTAT", 0);
CFldRef sFwCalcF("FWCALCF", 0);
CFldRef sHauFMin("FWHAUFMIN", 0);
CFldRef sHauFMax("FWHAUFMAX", 0);
CFldRef sHauCount("FWHAUCOUNT", 0);
CFldRef sPrech("PRECH", 0);

CKyxObjArr* Mngr(uint16_t Typ)
{
    return gNetzMngr ? gNetzMngr->Obj(Typ) : nullptr;
}

CHydObj* Hydrant(int32_t No)
{
    return FireFlowHydrant(No);
}

// A hydrant that can take part in a calculation: on a shown pipe.
bool OnPipe(CHydObj& Hyd)
{
    if (Hyd.LeiNo() <= 0)
        return false;
    CCoreGraficObj* host = Hyd.Lei();
    return host && host->MngrIndex() == LEIMNGR && !host->IsDeleted() && !host->IsInactive();
}

// Hydrants not yet tried for the house.
class CNotTried : public CObjFilter {
public:
    explicit CNotTried(const CMngrArrNoSet& Trial) : mTrial(Trial) {}
    int Accept(CCoreGraficObj* obj) override { return obj && !mTrial.Contains(obj->ArrNo()); }

private:
    const CMngrArrNoSet& mTrial;
};

const CWorldPoint* PosOf(CGraficObjwDB& Obj)
{
    auto* movable = dynamic_cast<CFreeMoveObj*>(&Obj);
    return movable ? movable->Pos() : nullptr;
}

// The sum of FWCALCF over the selected hydrants of the set.
double SelectedSum(const CMngrArrNoSet& Set)
{
    double sum = 0;
    for (int32_t no : Set.mNos)
        if (CHydObj* hyd = Hydrant(no); hyd && hyd->Selected())
            sum += hyd->dGetFld(sFwCalcF);
    return sum;
}

// The reasons of a failure in a stepped mode: the pressure limit and the
// node where it was broken.
std::string LowPressNotes()
{
    if (!IsHydStepMode() || gFireFlowData.PressOk != 0)
        return {};
    char notes[512];
    std::snprintf(notes, sizeof notes, GetStr2(kTextLowPress), double(gOptnTool.BrandStationPress),
                  double(gOptnTool.BrandStationPress));
    std::string text = notes;
    if (gFireFlowData.BadKno == 0)
        return text;
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    auto* node = nodes && gFireFlowData.BadKno <= nodes->Count()
                     ? dynamic_cast<CGraficObjwDB*>(nodes->GetObj(gFireFlowData.BadKno))
                     : nullptr;
    if (!node) {
        text += "    Hyd < pmin\n";
        return text;
    }
    char name[256] = {};
    std::snprintf(notes, sizeof notes, "    %s %d:%.2f%s\n", node->GetName(name), int(gFireFlowData.BadKno),
                  node->dGetFld(sPrech), "");
    return text + notes;
}

} // namespace

CHydObj* CFireFlowHouseClusterJobGateway::NextHydrant(CGraficObjwDB& House)
{
    const CWorldPoint* pos = PosOf(House);
    if (!mHydMap || !pos)
        return nullptr;
    CNotTried filter(mTrial);
    return dynamic_cast<CHydObj*>(mHydMap->FindNearestObj(pos, nullptr, &filter));
}

int CFireFlowHouseClusterJobGateway::HouseFireFlowCheck(CGraficObjwDB& House, int Pass)
{
    const int32_t node = House.GetLong(sKnoNum);
    CKyxObjArr* nodes = Mngr(KNOMNGR);
    const int32_t nodeCount = nodes ? nodes->Count() : 0;
    const double objMenge = House.dGetFld(sFwObjMenge);
    if ((node < 1 || node > nodeCount) && gOptnTool.BrandHouseUseObjMeng && objMenge != 0) {
        if (gOptnTool.BrandHouseLogSteps)
            CurLogPrintf(LOG_ERROR, "\n");
        CurLogPrintf(LOG_ERROR, GetStr2(kTextNoNode), House.TypeName(), int(House.ArrNo()));
        return 0;
    }
    gFireFlowData.ObjSchutzKno = node;
    gFireFlowData.ObjSchutzMenge = gOptnTool.BrandHouseUseObjMeng ? objMenge : 0;
    if (gOptnTool.BrandHouseLogSteps) {
        char name[256] = {};
        CurLogPrintf(LOG_MAIN, "\n%s (%.2f%sm3)\n", House.GetName(name), House.dGetFld(sFwMenge), "");
        if (gFireFlowData.ObjSchutzMenge != 0)
            CurLogPrintf(LOG_MAIN, GetStr2(kTextObjProtect), int(node), gFireFlowData.ObjSchutzMenge);
    }
    const int first =
        Pass == 1 && gOptnTool.BrandStationUseSelection == 0 && gFireFlowData.ObjSchutzMenge == 0 ? 1 : 0;
    const int end = Pass == 0 ? 1 : 2;
    for (int stage = first; stage < end; ++stage) {
        const int r = HouseStage(House, Pass, stage);
        if (r != 1)
            return r;
    }
    return 0;
}

int CFireFlowHouseClusterJobGateway::CalcTrial(CHydObj& Hyd)
{
    (void)mHydBackup->Save(Hyd.RecNo());
    const int32_t mode = gOptnTool.BrandStationMode;
    if (!IsHydStepMode())
        gOptnTool.BrandStationMode = 1;
    gFireFlowData.PressOk = -1;
    gFireFlowData.BadKno = 0;
    int failed = 0;
    (void)JoinSelected(mGenData, &failed, 1);
    gOptnTool.BrandStationMode = mode;
    return failed ? 1 : 0;
}

int CFireFlowHouseClusterJobGateway::HouseStage(CGraficObjwDB& House, int Pass, int Stage)
{
    const double need = House.dGetFld(sFwMenge);
    mTrial.Clear();
    double sum = 0;
    DeselectAllHyds();
    int tried = 0;
    int calcFailed = 0;
    for (;;) {
        CHydObj* v = NextHydrant(House);
        if (!v || !(gFireFlowData.ObjSchutzMenge <= 0 || Pass == 1))
            break;
        if (Pass == 1 && !OnPipe(*v)) {
            (void)InsertObjIntoMngrSet(mTrial, v);
            (void)v->SetFloat(sFwCalcF, 0);
            ++tried;
            continue;
        }
        if (Pass == 1 && Stage == 0)
            DeselectAllHyds();
        (void)InsertObjIntoMngrSet(mTrial, v);
        v->Select();
        if (Pass == 1 && CalcTrial(*v) != 0) {
            CurLogPrintf(LOG_ERROR, GetStr2(kTextTrialFailed), House.TypeName(), int(House.ArrNo()), tried);
            mTrial.Clear();
            return -1;
        }
        calcFailed = Pass == 1 ? CalcFailed() : 0;
        sum = Stage == 1 ? SelectedSum(mTrial) : v->dGetFld(sFwCalcF);
        if (gOptnTool.BrandHouseLogSteps) {
            char list[kListMax * 2];
            FormatHydList(mTrial, list, sizeof list, 1, nullptr, Stage == 0 ? v : nullptr);
            CurLogPrintf(LOG_MAIN, " %3d) %6.2fm3: %s\n", tried + 1, sum, list);
        }
        const int ok = Stage == 1 && ((IsHydStepMode() && !gFireFlowData.PressOk) || calcFailed) ? 0 : 1;
        if (sum >= need && ok)
            return HouseSatisfied(House, Stage, Stage == 0 ? v : nullptr, sum, tried);
        if (Stage == 1 && DropWeakest(v, ok) != 0)
            return -1;
        ++tried;
    }
    if (Stage == 0) {
        if (gOptnTool.BrandHouseLogSteps)
            CurLogPrintf(LOG_ERROR, "%s\n",
                         GetStr1(gFireFlowData.ObjSchutzMenge > 0 && Pass == 0 ? kTextObjProtectPass0
                                                                                 : kTextNoSingleHyd));
        return 1;
    }
    return HouseFailed(House, sum, tried, calcFailed);
}

int CFireFlowHouseClusterJobGateway::DropWeakest(CHydObj* Last, int Ok)
{
    CHydObj* weakest = Ok ? nullptr : Last;
    int count = 0;
    if (Ok) {
        double least = 0;
        for (int32_t no : mTrial.mNos) {
            CHydObj* hyd = Hydrant(no);
            if (!hyd || !hyd->Selected())
                continue;
            const double d = hyd->dGetFld(sFwCalcF);
            if (d < 0) {
                (void)AssertFailed("d >= 0.", "KyxLosha", 452);
                return -1;
            }
            if (!weakest || d < least) {
                weakest = hyd;
                least = d;
            }
            ++count;
        }
    }
    if (weakest && weakest->Selected() && (count >= gOptnTool.BrandHouseMaxHydCount || !Ok))
        weakest->Deselect();
    return 0;
}

int CFireFlowHouseClusterJobGateway::HouseSatisfied(CGraficObjwDB& House, int Stage, CHydObj* Single, double Sum,
                                                     int Tried)
{
    char list[kListMax];
    FormatHydList(mTrial, list, sizeof list, 0, nullptr, Single);
    (void)House.SetDouble(sFwMaxMenge, Sum);
    (void)House.SetStr(sFwUsedHyds, list);
    (void)House.SetLogical(sCalcStat, 1);
    House.mState |= OBJSTATE_FIREFLOWHOUSE;
    char details[kListMax * 2];
    FormatHydList(mTrial, details, sizeof details, 1, PosOf(House), Single);
    char trials[128];
    std::snprintf(trials, sizeof trials, GetStr2(kTextTrials), Tried + 1);
    std::strncat(details, trials, sizeof details - std::strlen(details) - 1);
    details[kListMax - 1] = 0;
    const int used = Stage == 1 ? CountSelectedHyds(mTrial) : 1;
    CurLogPrintf(LOG_MAIN, GetStr2(kTextMet), House.TypeName(), int(House.ArrNo()), House.dGetFld(sFwMenge), "", "",
                 used, Sum, "", details);
    // The flows the hydrants gave for this house, read before their trial
    // records go back, go into their statistics afterwards.
    std::map<int32_t, double> flows;
    for (int32_t no : mTrial.mNos)
        if (CHydObj* hyd = Hydrant(no); hyd && hyd->Selected())
            flows[no] = hyd->dGetFld(sFwCalcF);
    (void)mHydBackup->RestoreAll();
    for (const auto& [no, f] : flows) {
        CHydObj* hyd = Hydrant(no);
        if (!hyd || f == 0)
            continue;
        const double min = hyd->dGetFld(sHauFMin);
        (void)hyd->SetDouble(sHauFMin, min == 0 ? f : std::min(min, f));
        (void)hyd->SetDouble(sHauFMax, std::max(hyd->dGetFld(sHauFMax), f));
        if (gOptnTool.BrandStationUseSelection != 1)
            (void)hyd->SetDouble(sHauCount, hyd->dGetFld(sHauCount) + 1);
    }
    ++mDoneCount;
    return 0;
}

int CFireFlowHouseClusterJobGateway::HouseFailed(CGraficObjwDB& House, double Sum, int Tried, int Failed)
{
    const std::string notes = LowPressNotes();
    if (Failed) {
        CurLogPrintf(LOG_ERROR, "%s %6d:", House.TypeName(), int(House.ArrNo()));
        CurLogPrintf(LOG_ERROR, "%s\n", GetStr1(kTextSimError));
        (void)House.SetStr(sFwUsedHyds, "SIM.ERROR");
        (void)House.SetDouble(sFwMaxMenge, -1);
    } else {
        char list[kListMax * 2];
        FormatHydList(mTrial, list, sizeof list, 1, nullptr, nullptr);
        CurLogPrintf(LOG_ERROR, GetStr2(kTextNotMet), House.TypeName(), int(House.ArrNo()), House.dGetFld(sFwMenge),
                     "", "", Tried, double(gOptnTool.BrandHouseMaxHydOffset), Sum, "", list, notes.c_str());
        (void)House.SetDouble(sFwMaxMenge, Sum);
        (void)House.SetStr(sFwUsedHyds, "ERROR");
    }
    (void)House.SetLogical(sCalcStat, 0);
    ++mFailCount;
    ++mDoneCount;
    return 0;
}
