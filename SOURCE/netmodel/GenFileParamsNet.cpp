// The general parameters of the open network: reading them from the
// network's parameter table (manager 12) when a network is opened or its
// parameters change, applying what they change network-wide (medium,
// length unit, rotation, limit pairs), and writing back what calculations
// and tools change. A parameter table that is not open with its manager
// is opened for the transfer only.
#include "SOURCE/netmodel/GenFileParams.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/ObjectRefList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ViewRefresh.h"
#include "SOURCE/extcalc/EulerRain.h"
#include "SOURCE/maps/GeoNetwork.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kNoRecordText = 2536;
constexpr int kWritingText = 2307;

// The parameter table for one transfer: the manager's open table, or one
// opened on the network's file for the transfer and closed with it.
class CGenParamTable {
public:
    explicit CGenParamTable(CNetzManager& Netz)
    {
        CKyxObjArr* mngr = Netz.Obj(GENMNGR);
        if (mngr->mDB && mngr->mDB->HasFile()) {
            mTable = mngr->mDB;
            return;
        }
        CElementDesc* desc = mngr->Desc();
        mOwn = std::make_unique<CKyxDbObj>(desc ? desc->DefaultFldDefs() : nullptr, nullptr, nullptr, nullptr,
                                           &mStampRef, &mUserRef);
        if (Netz.OpenMngrDB(mOwn.get(), GENMNGR) == 0)
            mTable = mOwn.get();
    }
    ~CGenParamTable()
    {
        if (mOwn && mOwn->HasFile())
            mOwn->Close();
    }
    CGenParamTable(const CGenParamTable&) = delete;
    CGenParamTable& operator=(const CGenParamTable&) = delete;

    // The table with its first record current; null after the report when
    // it could not be opened or has no record.
    CKyxDbObj* FirstRecord()
    {
        if (!mTable)
            return nullptr;
        if (mTable->RecCount() <= 0) {
            MessageDlogTxt(kNoRecordText);
            return nullptr;
        }
        mTable->ReadRec(0);
        return mTable;
    }

private:
    CFldRef mStampRef{"LASTMODI", 0};
    CFldRef mUserRef{"USERNAME", 0};
    std::unique_ptr<CKyxDbObj> mOwn;
    CKyxDbObj* mTable = nullptr;
};

// Storm-water networks that use a design rain load it with their
// parameters; one that cannot be loaded leaves its interval 0 (the runoff
// then has no series) and has told the user why.
void LoadDesignRainOf(GenFileParams& Gen)
{
    Gen.EulerInterval = 0;
    std::fill(std::begin(Gen.EulerDepths), std::end(Gen.EulerDepths), 0.0f);
    if (Gen.Medi == 'S' && Gen.USEULER && Gen.EULERNAME[0])
        (void)LoadEulerRain(Gen);
}

} // namespace

int CNetzManager::ReadGenData()
{
    // The snapshot lets the refresh at the end see what the new
    // parameters change.
    SaveViewStateBeforeDlog();
    CGenParamTable params(*this);
    CKyxDbObj* table = params.FirstRecord();
    if (!table)
        return -1;
    GenFileParams& gen = *mGenData;
    ReadGenFileParams(*table, gen, mNetName);
    CheckCoordSys(gen.COORDSYS);
    LoadDesignRainOf(gen);
    TraceMsg(1, "Generelle Datei geschlossen.\n");

    mMedium = gen.Medi;
    mLengthInMetres = gen.OPTNMETER;
    gWorldView.Cos = gen.RotFactor1;
    gWorldView.Sin = gen.RotFactor2;
    gen.MinMax = gApplSetup.MinMaxPairs;
    gen.MinMaxCount = gApplSetup.MinMaxCount;
    // Opening a network applies the medium itself.
    if (gApplState.ReadingNetz)
        InitMediumUnits();
    else
        ApplyNetzMedium();
    gen.QelaRunning = 0;
    gen.SpecialCalcRunning = 0;
    RefreshAfterDlog(1);
    StatusBarDefault();
    return 0;
}

int CNetzManager::WriteGenData()
{
    if (StatusProgress(0, 0, 0, 0, "%s", GetStr1(kWritingText)) != 0)
        return -1;
    CGenParamTable params(*this);
    CKyxDbObj* table = params.FirstRecord();
    if (!table)
        return -1;
    if (table->IsReadOnly()) {
        TraceMsg(0, "WriteGenData: %s is read-only, the parameters are not written\n", table->Path());
        return -1;
    }
    GenFileParams& gen = *mGenData;
    gen.OPTNMETER = mLengthInMetres;
    WriteGenFileParams(*table, gen);
    // The record goes back at once; a failed write is an error, not a
    // success that leaves the old values on disk.
    if (table->RewriteRec() != 0) {
        TraceMsg(0, "WriteGenData: the parameters could not be written to %s\n", table->Path());
        return -1;
    }
    return 0;
}

void ClearObjectRefList()
{
    gCurrentZlxlsObjList.Clear();
}

float GetSimStartHour()
{
    return gNetzMngr ? gNetzMngr->GenData()->ZEITVON : 0.0f;
}

float GetSimEndHour()
{
    return gNetzMngr ? gNetzMngr->GenData()->ZEITVON + gNetzMngr->GenData()->QELALEN : 0.0f;
}
