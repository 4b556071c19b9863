// The house gateway of the fire-flow analysis: its saved hydrant records,
// its construction and preparation, the passes over the houses and the
// hydrant run before a check of all houses.
#include "SOURCE/netfiles/FireFlowHouseGateway.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/netmodel/QuadMap.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kTextFireFlowRun = 2922;
constexpr int kTextPass0 = 1950;
constexpr int kTextPass1 = 1951;
constexpr int kTextRemaining = 1953;
constexpr int kTextCancelled = 3521;
constexpr int kTextHouseStatus = 3676;

CKyxObjArr* Mngr(uint16_t Typ)
{
    return gNetzMngr ? gNetzMngr->Obj(Typ) : nullptr;
}

CGraficObjwDB* House(int32_t No)
{
    CKyxObjArr* houses = Mngr(HAUMNGR);
    return houses && No >= 1 && No <= houses->Count() ? dynamic_cast<CGraficObjwDB*>(houses->GetObj(No)) : nullptr;
}

// The progress text of a house: the counts, and in a run over all houses
// the pass and the houses remaining.
void HouseStatusText(char* Out, size_t Size, int Pass, int32_t Done, int32_t Failed, const char* TypeName,
                     int32_t& Remaining)
{
    char status[256];
    std::snprintf(status, sizeof status, GetStr2(kTextHouseStatus), int(Done), TypeName, int(Failed));
    if (gOptnTool.BrandStationUseSelection) {
        std::snprintf(Out, Size, "%s", status);
        return;
    }
    char left[128];
    std::snprintf(left, sizeof left, GetStr2(kTextRemaining), int(Remaining));
    std::snprintf(Out, Size, PassPattern().c_str(), Pass + 2, 3, status);
    const size_t have = std::strlen(Out);
    std::snprintf(Out + have, Size - have, " (%s)", left);
    --Remaining;
}

// The application's batch-run flag and the two fire-flow options, as they
// were, on every way out of the hydrant run.
class CPreRunSettings {
public:
    CPreRunSettings()
        : mBatch(gApplState.BatchJobRunning), mMode(gOptnTool.BrandStationMode),
          mSelection(gOptnTool.BrandStationUseSelection)
    {
    }
    ~CPreRunSettings()
    {
        gApplState.BatchJobRunning = mBatch;
        gOptnTool.BrandStationMode = mMode;
        gOptnTool.BrandStationUseSelection = mSelection;
    }
    CPreRunSettings(const CPreRunSettings&) = delete;
    CPreRunSettings& operator=(const CPreRunSettings&) = delete;

private:
    int mBatch;
    int32_t mMode;
    int32_t mSelection;
};

} // namespace

CDbRecBackup::CDbRecBackup(CKyxDbObj* Table) : mTable(Table) {}

CDbRecBackup::~CDbRecBackup()
{
    (void)RestoreAll();
}

int CDbRecBackup::Save(int32_t RecNo)
{
    if (!mTable || !mTable->HasFile())
        return -1;
    if (mRecs.count(RecNo))
        return 0;
    // Reading flushes the record before it: 1 when that one was changed.
    if (mTable->ReadRec(RecNo) < 0 || mTable->CurRec() != RecNo)
        return -1;
    std::vector<char> image(size_t(mTable->RecSize()));
    if (mTable->GetRecBuf(image.data(), int(image.size())) != 0)
        return -1;
    mRecs.emplace(RecNo, std::move(image));
    return 0;
}

int CDbRecBackup::RestoreAll()
{
    int result = 0;
    for (auto& [rec, image] : mRecs) {
        const bool ok = mTable && mTable->HasFile() && mTable->ReadRec(rec) >= 0 && mTable->CurRec() == rec &&
                        mTable->SetRecBuf(image.data(), int(image.size())) == 0 && mTable->RewriteRec() == 0 &&
                        mTable->Flush() >= 0;
        if (!ok) {
            TraceMsg(0, "Fire flow: saved record %ld of \"%s\" could not be written back\n", long(rec),
                     mTable ? mTable->Path() : "");
            result = -1;
        }
    }
    mRecs.clear();
    return result;
}

CFireFlowHouseClusterJobGateway::CFireFlowHouseClusterJobGateway(int DeferFirstJob)
    : CFireFlowAllClusterJobGateway(HAUMNGR)
{
    CKyxObjArr* hyd = Mngr(HYDMNGR);
    mHydTable = hyd ? hyd->mDB : nullptr;
    mHydBackup = std::make_unique<CDbRecBackup>(mHydTable);
    if (!DeferFirstJob)
        (void)CFireFlowHouseClusterJobGateway::BeforFirstJob();
    mDoneCount = mFailCount = mSkipDone = 0;
}

// The saved records go back first, then the index goes; the base then
// restores the general parameters.
CFireFlowHouseClusterJobGateway::~CFireFlowHouseClusterJobGateway()
{
    if (mHydBackup)
        (void)mHydBackup->RestoreAll();
    mHydBackup.reset();
    mHydMap.reset();
}

int CFireFlowHouseClusterJobGateway::BeforFirstJob()
{
    if (FirstJobCalled())
        return CFireFlowAllClusterJobGateway::BeforFirstJob();
    (void)PrepareMngr(HYDMNGR, 1, 0, 0, nullptr);
    mHydMap = std::make_unique<CQuadMap>();
    if (Mngr(HYDMNGR) && mHydMap->Build(HYDMNGR, gOptnTool.BrandHouseMaxHydOffset, 0, 0) != 0)
        TraceMsg(0, "Fire flow: the index of the hydrants could not be built\n");
    CKyxObjArr* houses = Mngr(HAUMNGR);
    for (int32_t i = 1; houses && i <= houses->Count(); ++i)
        if (CCoreGraficObj* obj = houses->GetObj(i); obj && !obj->IsDeleted() && !obj->IsInactive())
            obj->mState &= ~OBJSTATE_FIREFLOWHOUSE;
    return CFireFlowAllClusterJobGateway::BeforFirstJob();
}

int CFireFlowHouseClusterJobGateway::SkipObj(CGraficObjwDB* Obj)
{
    if (!Obj)
        return 1;
    return mSkipDone && (Obj->mState & OBJSTATE_FIREFLOWHOUSE) ? 1 : 0;
}

int32_t CFireFlowHouseClusterJobGateway::CountHousesToDo()
{
    int32_t count = 0;
    CKyxObjArr* houses = Mngr(HAUMNGR);
    for (int32_t i = 1; houses && i <= houses->Count(); ++i)
        if (CGraficObjwDB* house = House(i); Iterates(house) && !(house->mState & OBJSTATE_FIREFLOWHOUSE))
            ++count;
    return count;
}

int CFireFlowHouseClusterJobGateway::RunJobs()
{
    if (gOptnTool.BrandStationUseSelection != 1)
        (void)ClearHydHouseStats();
    CKyxObjArr* houses = Mngr(HAUMNGR);
    long total = 0;
    for (int32_t i = 1; houses && i <= houses->Count(); ++i)
        total += Iterates(House(i));
    CStatusWindow progress;
    (void)progress.Open(1, int(total), 0, "%s", GetStr1(kTextFireFlowRun));
    int result = 0;
    for (int pass = gOptnTool.BrandStationUseSelection ? 1 : 0; pass <= 1 && result == 0; ++pass)
        result = HousePass(pass, progress);
    (void)progress.Close();
    return result == -1 ? -1 : 0;
}

int CFireFlowHouseClusterJobGateway::HousePass(int Pass, CStatusWindow& Progress)
{
    if (!gOptnTool.BrandStationUseSelection)
        CurLogPrintf(LOG_MAIN, "\n ### %s\n\n", GetStr1(Pass == 0 ? kTextPass0 : kTextPass1));
    int32_t remaining = CountHousesToDo();
    CKyxObjArr* houses = Mngr(HAUMNGR);
    int32_t total = 0;
    for (int32_t i = 1; houses && i <= houses->Count(); ++i)
        total += Iterates(House(i));
    const long maximum = Pass == 1 ? long(total - mDoneCount) : long(total);
    const int32_t start = mDoneCount;
    for (int32_t i = 1; houses && i <= houses->Count(); ++i) {
        CGraficObjwDB* house = House(i);
        if (!Iterates(house) || (house->mState & OBJSTATE_FIREFLOWHOUSE))
            continue;
        char text[1024];
        HouseStatusText(text, sizeof text, Pass, mDoneCount, mFailCount, house->TypeName(), remaining);
        if (Progress.ShowProgress(0, 0, long(mDoneCount - start), maximum, text)) {
            CurLogPrintf(LOG_MAIN, "\n%s\n", GetStr1(kTextCancelled));
            return -1;
        }
        if (HouseFireFlowCheck(*house, Pass) != 0)
            return -1;
        (void)mHydBackup->RestoreAll();
    }
    return 0;
}

int CFireFlowHouseClusterJobGateway::RunHydFlowPreRun()
{
    const CPreRunSettings saved;
    if (!IsHydStepMode())
        gOptnTool.BrandStationMode = 1;
    gOptnTool.BrandStationUseSelection = 0;
    CFireFlowHydClusterJobGateway hyds(1);
    int result = 0;
    if (hyds.BeforFirstJob() != 0 || hyds.RunJobs() == -1)
        result = -1;
    else if (hyds.ShowResults() != 0)
        result = -1;
    (void)hyds.AfterLastJob();
    return result;
}
