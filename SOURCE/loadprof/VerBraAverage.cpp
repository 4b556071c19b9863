// The consumptions of the meters as static loads of the pipes of their
// streets: each meter's street key (its street number with its pressure
// zone) is found once and kept for later runs; each run evaluates the
// meters' consumptions, sums them per street and gives every pipe of the
// street the share of its length.
#include "SOURCE/loadprof/VerBraAverage.h"

#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/StatusEmail.h"
#include "SOURCE/loadprof/ElementTables.h"
#include "SOURCE/loadprof/MeterStrNums.h"
#include "SOURCE/loadprof/PressZone.h"
#include "SOURCE/netfiles/NetLog.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/StreetIndex.h"

#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kTxtMeterCount = 2768;
constexpr int kTxtLogTitle = 2940;
constexpr int kTxtMeterProgress = 2952;
constexpr int kTxtStreetProgress = 2953;
constexpr int kTxtStreetWithoutPipes = 2954;
constexpr int kTxtMeterWithoutStreet = 2955;
constexpr int kTxtMeterAtNode = 2956;
constexpr int kTxtSummary = 2957;
constexpr int kTxtPipeWithoutLength = 3268;
constexpr int kTxtHeader = 3773;
constexpr int kTxtProblems = 3816;
constexpr int kLogType = 4;
constexpr int kStatusLog = 3;
constexpr long kMeterEvery = 2500;
constexpr long kStreetEvery = 10;

// The sum of a street's meters in one run.
struct StreetSum {
    double amount = 0;
    int32_t meters = 0;
};

struct Counts {
    int32_t meters = 0;
    int32_t withoutStreet = 0;
    int32_t streetsWithoutPipes = 0;
    int32_t pipesWithoutLength = 0;
    int32_t distributed = 0;
    int32_t loadedPipes = 0;
};

int PrepareBalancing(CLoadProfileEval& ctx)
{
    return ctx.Prepare(0);
}

// Sets RUNVERBRA3 in the network parameters, so that later calculations
// repeat the averaging: 0, or -1 when they cannot be written.
int SetRunVerbra3()
{
    if (gNetzMngr->ReadGenData() != 0)
        return -1;
    const std::string yes = TrueLetters();
    gNetzMngr->GenData()->RUNVERBRA3 = yes.empty() ? 'T' : yes[0];
    return gNetzMngr->WriteGenData() != 0 ? -1 : 0;
}

class Averaging {
public:
    Averaging(const CTTime* time, const AveragingSteps& steps, CLoadProfileEval& ctx)
        : mBatch(time != nullptr), mSteps(steps), mCtx(ctx)
    {
    }

    int Run(CLogFile& log)
    {
        log.Printf(LOG_MAIN, GetStr1(kTxtHeader), gNetzMngr->NetName());
        const bool reuse = !sgMeterStrNums.mMeters.empty();
        if (reuse)
            TraceMsg(1, "VerBraToPipesAverage: Reusing sgMeterStrNums (%d elements)\n",
                     int(sgMeterStrNums.mMeters.size()));
        if (SumMeters(reuse) != 0)
            return -1;
        if (!gStreetIndexBuilt) {
            if (BuildStreetIndex(gStreetIndex, 0) != 0)
                return -1;
            gStreetIndexBuilt = true;
        }
        if (LoadPipes() != 0)
            return -1;
        mSummary = Summary();
        if (mBatch) {
            log.Printf(LOG_MAIN, "%s\n", mSummary.c_str());
            StatusLog2Msg(STATUS_INFO, kStatusLog, "%s", mSummary.c_str());
            if (!reuse)
                TraceMsg(1, "VerBraToPipesAverage: Constructed new sgMeterStrNums (%d elements)\n",
                         int(sgMeterStrNums.mMeters.size()));
        } else {
            log.Printf(LOG_MAIN, "%s\n", mSummary.c_str());
        }
        return 0;
    }

    const std::string& SummaryText() const { return mSummary; }

private:
    // The key of the meter on the current record: 1 with the key, 0 when
    // the meter is left out.
    int MeterKey(CAbPtr& cursor, bool reuse, std::string& key)
    {
        const int32_t recNo = cursor.RecNo1();
        if (reuse) {
            const auto it = sgMeterStrNums.mMeters.find(recNo);
            if (it == sgMeterStrNums.mMeters.end())
                return 0;
            key = it->second;
            return 1;
        }
        CKyxDbObj* db = cursor.DB();
        int16_t col = cursor.FldMap() ? (*cursor.FldMap())[CFldMap::kStraNum].GetFldNoInDB(db) : int16_t(0);
        if (col <= 0)
            col = db->FldNo("STRANUM");
        char street[256] = {};
        if (col > 0)
            db->GetText(col, street);
        key = StreetNoKey(street);
        if (key.empty()) {
            if (!mBatch)
                CurLogPrintf(LOG_ERROR, GetStr1(kTxtMeterWithoutStreet), int(recNo));
            ++mCounts.withoutStreet;
            return 0;
        }
        key = AppendPressZone(db, "PZONE", key);
        sgMeterStrNums.mMeters[recNo] = key;
        sgMeterStrNums.mOrdered[key] += 1;
        return 1;
    }

    // The meter's consumption into its consumption column and its street's
    // sum: 0, or -1 when it cannot be evaluated.
    int AddMeter(CAbPtr& cursor, const std::string& key)
    {
        AbConsValue value;
        if (mSteps.Eval(value, cursor, mCtx, 0) != 0)
            return -1;
        const double v = value.Effective();
        CKyxDbObj* db = cursor.DB();
        int16_t col = cursor.FldMap() ? (*cursor.FldMap())[CFldMap::kFlow].GetFldNoInDB(db) : int16_t(0);
        if (col > 0) {
            db->PutDouble(col, v);
            if (db->Flush() < 0)
                return -1;
        }
        StreetSum& sum = mSums[key];
        sum.amount += v;
        sum.meters += 1;
        return 0;
    }

    int SumMeters(bool reuse)
    {
        CAbPtr cursor;
        if (cursor.Start(METERMNGR) != 0)
            return -1;
        const int16_t nodeCol = cursor.FldMap() ? (*cursor.FldMap())[CFldMap::kKnoNo].GetFldNoInDB(cursor.DB())
                                                : int16_t(0);
        const long total = cursor.RecCount();
        long done = 0;
        for (; !cursor.AtEnd(); cursor.Next(), ++done) {
            // Progress is shown for every meter count, whatever its divisors.
            if (StatusProgress(kMeterEvery, 1, done, total, GetStr1(kTxtMeterProgress), int(mCounts.withoutStreet)) != 0)
                return -1;
            ++mCounts.meters;
            if (nodeCol > 0 && cursor.DB()->GetLong(nodeCol) != 0) {
                if (!mBatch)
                    CurLogPrintf(LOG_MAIN, GetStr1(kTxtMeterAtNode), int(cursor.RecNo1()));
                continue;
            }
            std::string key;
            if (MeterKey(cursor, reuse, key) == 1 && AddMeter(cursor, key) != 0)
                return -1;
        }
        return 0;
    }

    // The pipes of a street with their lengths; their length sum as float.
    float StreetLength(const std::vector<int32_t>& pipes, CKyxDbObj* db, int16_t lengthCol)
    {
        float sum = 0;
        for (int32_t pipe : pipes) {
            (void)db->ReadRec(pipe - 1);
            const float length = lengthCol > 0 ? float(db->GetDouble(lengthCol)) : 0.0f;
            if (length == 0) {
                CurLogPrintf(LOG_ERROR, GetStr1(kTxtPipeWithoutLength), int(pipe));
                ++mCounts.pipesWithoutLength;
            }
            sum += length;
        }
        return sum;
    }

    int LoadStreet(const std::string& key, const StreetSum& street, CKyxDbObj* db, int16_t lengthCol, int16_t loadCol)
    {
        std::vector<int32_t> pipes;
        for (auto [it, end] = gStreetIndex.equal_range(key); it != end; ++it)
            pipes.push_back(it->second.Pipe);
        if (pipes.empty()) {
            ++mCounts.streetsWithoutPipes;
            CurLogPrintf(LOG_ERROR, GetStr1(kTxtStreetWithoutPipes), key.c_str());
            return 0;
        }
        const float total = StreetLength(pipes, db, lengthCol);
        if (total == 0)
            return 0;
        for (int32_t pipe : pipes) {
            if (db->ReadRec(pipe - 1) < 0)
                return -1;
            const float share = float(db->GetDouble(lengthCol)) / total;
            db->PutDouble(loadCol, double(-float(double(share) * street.amount)));
            if (db->Flush() < 0)
                return -1;
            ++mCounts.loadedPipes;
        }
        mCounts.distributed += street.meters;
        return 0;
    }

    int LoadPipes()
    {
        CKyxObjArr* arr = ElementArr(LEIMNGR);
        CKyxDbObj* db = arr ? arr->DB() : nullptr;
        const int16_t loadCol = db ? db->FldNo("STATICLOAD") : int16_t(0);
        const int16_t lengthCol = db && arr->mFldMap ? (*arr->mFldMap)[CFldMap::kRorl].GetFldNoInDB(db) : int16_t(0);
        if (loadCol <= 0)
            return -1;
        for (int32_t i = 0; i < db->RecCount(); ++i) {
            if (db->ReadRec(i) < 0)
                return -1;
            db->PutDouble(loadCol, 0.0);
            if (db->Flush() < 0)
                return -1;
        }
        long done = 0;
        for (const auto& [key, street] : mSums) {
            if (StatusProgress(kStreetEvery, 1, done++, long(mSums.size()), "%s", GetStr1(kTxtStreetProgress)) != 0)
                return -1;
            if (LoadStreet(key, street, db, lengthCol, loadCol) != 0)
                return -1;
        }
        return 0;
    }

    std::string Summary() const
    {
        char text[1024];
        int n = std::snprintf(text, sizeof text, GetStr1(kTxtSummary), int(mCounts.distributed), int(mCounts.meters),
                              int(mCounts.loadedPipes));
        if (mCounts.withoutStreet || mCounts.streetsWithoutPipes || mCounts.pipesWithoutLength)
            std::snprintf(text + n, sizeof text - size_t(n), GetStr1(kTxtProblems), int(mCounts.withoutStreet),
                          int(mCounts.streetsWithoutPipes), int(mCounts.pipesWithoutLength));
        return text;
    }

    bool mBatch;
    const AveragingSteps& mSteps;
    CLoadProfileEval& mCtx;
    std::map<std::string, StreetSum> mSums;
    Counts mCounts;
    std::string mSummary;
};

} // namespace

AveragingSteps ProgramAveragingSteps()
{
    return AveragingSteps{PrepareBalancing, CalcConsumption};
}

int VerBraToPipesAverage(const CTTime* Time, const AveragingSteps& Steps)
{
    if (!gNetzMngr || !gNetzMngr->GenData() || (!Time && SetRunVerbra3() != 0))
        return -1;
    const GenFileParams* gen = gNetzMngr->GenData();
    CTTime at;
    if (Time)
        at = *Time;
    else
        at.SetRel(0, int32_t(gen->BERZEIT), 0, 0);
    const int32_t meters = ElementRecords(METERMNGR);
    if ((Time && meters == 0) || RequireMngrObjects({METERMNGR, LEIMNGR}) != 1)
        return -1;
    if (Time)
        StatusSetMax(meters + ElementRecords(LEIMNGR));
    else
        StatusLog2Msg(STATUS_INFO, kStatusLog, GetStr1(kTxtMeterCount), int(meters + ElementRecords(LEIMNGR)));
    CLoadProfileEval ctx(NetMedium(), &at, gen->LASTFALL);
    if (Steps.Prepare(ctx) != 0)
        return -1;
    CLogFile log(kLogType, 0, Time ? LOGF_NOECHO : 0);
    Averaging run(Time, Steps, ctx);
    const int result = run.Run(log);
    if (result != 0) {
        log.Close();
        // Keys found before the failure are not kept for a later run.
        ResetMeterStrNums();
        if (!Time)
            ReleaseVerBraCaches();
        return result;
    }
    if (!Time) {
        ReleaseVerBraCaches();
        log.CloseAndShow(kTxtLogTitle, 0);
        (void)SendStatusEmail(GetStr1(kTxtLogTitle), 0, nullptr, "%s", run.SummaryText().c_str());
        (void)WriteCurNetLog("VERBRA 3", "%s", run.SummaryText().c_str());
    }
    return 0;
}

void ReleaseVerBraCaches()
{
    ReleaseStreetIndex();
    ResetMeterStrNums();
}
