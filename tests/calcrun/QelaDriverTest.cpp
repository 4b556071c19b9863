// The time-dependent simulation: the tank step limit and the step rule as
// tables of cases (the rule's clock is its inputs), the grid and the
// times, the tanks of a real network whose tables GDAL wrote, and whole
// runs over a period whose stored times python3-dbfread reads back.
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/calcrun/CalcRunState.h"
#include "SOURCE/calcrun/PreCalcCommon.h"
#include "SOURCE/calcrun/ProjectResults.h"
#include "SOURCE/calcrun/QelaSimulate.h"
#include "SOURCE/calcrun/QelaStepRule.h"
#include "SOURCE/calcrun/QelaTanks.h"
#include "SOURCE/calcrun/ResultArchive.h"
#include "SOURCE/calcrun/ResultWriters.h"
#include "SOURCE/conflists/SceneList.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/netmodel/ObjPtr.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/calcctl/CalcEnd.h"
#include "SOURCE/netmodel/MediaMaster.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/calcrun/SimTimes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// r = 0 gives the step; the four limit cases in their order, each later
// one overwriting an earlier; the cap of a tenth of HMAX; the step's
// length scales the times; whole seconds.
TEST(TankStepLimit, LimitCasesInOrderAndTheCap)
{
    struct Case {
        double hmax, hsoll, hmin, hist, r;
        int32_t T;
        int32_t expected;
        const char* what;
    };
    const Case cases[] = {
        {10, 5, 1, 4, 0, 3600, 3600, "no change"},
        {100, 0, 0, 1, -2, 3600, 1800, "falls to 0 within the hour"},
        {100, 0, 0.5, 1, -2, 3600, 900, "HMIN overwrites the fall to 0"},
        {10, 0, 0, 9.5, 1, 3600, 1800, "rises to HMAX"},
        {10, 9.75, 0, 9.5, 1, 3600, 900, "HSOLL overwrites HMAX"},
        {10, 0, 0, 9.5, 0.7, 3600, 2571, "truncated to whole seconds"},
        {10, 0, 0, 1, 5, 3600, 720, "a tenth of HMAX caps the step"},
        {10, 0, 0, 9.5, 1, 900, 450, "times scale with the step"},
        {10, 12, 0, 5, 1, 3600, 3600, "no limit within the hour"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, TankStepLimit(c.hmax, c.hsoll, c.hmin, c.hist, c.r, c.T)) << c.what;
}

// The step rule with the minimum step 300 unless stated: grid, event,
// tank, rules, rounding to 3600 - k * MIN, the next grid time and the end.
TEST(QelaStepRule, StepsFromTheirInputs)
{
    struct Case {
        QelaStepInput in;
        int32_t seconds;
        QelaStepCause cause;
        bool shortened;
        const char* what;
    };
    auto in = [](int32_t toGrid) {
        QelaStepInput i;
        i.toGrid = toGrid;
        return i;
    };
    std::vector<Case> cases;
    cases.push_back({in(3600), 3600, QelaStepCause::Grid, false, "one grid step"});
    {
        QelaStepInput i = in(3600);
        i.toEvent = 100;
        cases.push_back({i, 300, QelaStepCause::Event, true, "an event 100 s ahead"});
    }
    {
        QelaStepInput i = in(3600);
        i.tankFound = true;
        i.tankLimit = 1000;
        cases.push_back({i, 900, QelaStepCause::Tank, true, "a tank full within 1000 s"});
    }
    {
        QelaStepInput i = in(3600);
        i.tankFound = true;
        i.tankLimit = 1000;
        i.toEvent = 2000;
        cases.push_back({i, 900, QelaStepCause::Tank, true, "the tank before a later event"});
    }
    {
        QelaStepInput i = in(3600);
        i.rulesWouldFire = true;
        cases.push_back({i, 300, QelaStepCause::Grid, false, "a rule would fire"});
    }
    cases.push_back({in(900), 900, QelaStepCause::Grid, false, "a 15-minute grid"});
    {
        QelaStepInput i = in(3600);
        i.minStep = 420;
        i.toEvent = 1000;
        cases.push_back({i, 660, QelaStepCause::Event, true, "3600 - 7 x 420"});
    }
    {
        QelaStepInput i = in(3600);
        i.minStep = 5000;
        cases.push_back({i, 3600, QelaStepCause::Grid, false, "a minimum beyond the grid step"});
    }
    {
        QelaStepInput i = in(3600);
        i.endSameDate = true;
        i.toEnd = 600;
        cases.push_back({i, 600, QelaStepCause::Grid, false, "the end time on its date"});
    }
    {
        QelaStepInput i = in(3600);
        i.toEnd = 600;
        cases.push_back({i, 3600, QelaStepCause::Grid, false, "the end on another date"});
    }
    {
        QelaStepInput i = in(-84600);
        cases.push_back({i, 1800, QelaStepCause::Grid, false, "the next grid time after midnight"});
    }
    for (const Case& c : cases) {
        const QelaStepChoice choice = QelaStepSeconds(c.in);
        EXPECT_EQ(c.seconds, choice.seconds) << c.what;
        EXPECT_EQ(int(c.cause), int(choice.cause)) << c.what;
        EXPECT_EQ(c.shortened, choice.shortened) << c.what;
    }
}

// The grid looks at the minute of the day; a step across midnight of a
// time of day counts forwards; at most 99 grid steps; relative 24:00
// starts at 0:00.
TEST(QelaTimes, GridMidnightGridStepsAndStart)
{
    struct GridCase {
        CTTime t;
        int step;
        bool onGrid;
        int nextHour, nextMinute;
    };
    const GridCase grid[] = {
        {Rel(0, 10, 20), 15, false, 10, 30}, {Rel(0, 10, 30), 15, true, 10, 45},
        {Rel(0, 1, 0), 45, false, 1, 30},    {Rel(0, 1, 30), 45, true, 2, 15},
        {Rel(0, 11, 0), 120, false, 12, 0},  {Rel(0, 23, 30), 60, false, 0, 0},
    };
    for (const GridCase& c : grid) {
        EXPECT_EQ(c.onGrid, IsOnQelaGrid(c.t, c.step)) << c.t.mHour << ":" << c.t.mMinute;
        CTTime next = NextQelaGridTime(c.t, c.step);
        next.NormalizeClock();
        EXPECT_EQ(c.nextHour, next.mHour) << c.t.mHour << ":" << c.t.mMinute << " step " << c.step;
        EXPECT_EQ(c.nextMinute, next.mMinute) << c.t.mHour << ":" << c.t.mMinute << " step " << c.step;
    }
    EXPECT_EQ(3600, QelaDeltaSecs(Rel(0, 23, 30), Rel(0, 0, 30)));
    EXPECT_EQ(900, QelaDeltaSecs(Rel(0, 23, 45), Rel(1, 0, 0)));
    EXPECT_EQ(900, QelaDeltaSecs(Dated(2026, 3, 1, 23, 45), Dated(2026, 3, 2, 0, 0)));
    EXPECT_EQ(8, QelaGridStepsOf(120, 15));
    EXPECT_EQ(99, QelaGridStepsOf(10000, 60));
    EXPECT_EQ(0, QelaGridStepsOf(0, 60));
    const CTTime start = QelaStartTime(Rel(1, 0, 0));
    EXPECT_EQ(0, start.mDay);
    EXPECT_EQ(0, start.mHour);
    EXPECT_EQ(6, QelaStartTime(Rel(0, 6, 0)).mHour);
    EXPECT_EQ(1, QelaStartTime(Dated(2026, 1, 1, 0, 0)).IsAbsolute() ? 1 : 0);
}

TEST(QelaTimes, StrPosFindsThePatternFromOne)
{
    EXPECT_EQ(3, StrPos("abcdef", "cd"));
    EXPECT_EQ(0, StrPos("abcdef", "x"));
    EXPECT_EQ(6, StrPos("abcdef", ""));
    EXPECT_EQ(6, StrPos("abcdef", nullptr));
    EXPECT_EQ(1, StrPos("abc", "abc"));
}

class QelaNetTest : public CalcNetFixture {
protected:
    void TearDown() override
    {
        gResultWriterPool.Stop();
        CalcNetFixture::TearDown();
    }

    // One tank on node K1 with level, limits, area, inflow and outflow.
    void Tank(const std::string& hist, const std::string& area, const std::string& inflow, const std::string& type = "")
    {
        Table(BEHMNGR,
              {"KNAM:C:20", "KNR:I:8", "BNAM:C:20", "HIST:N:10:3", "HMAX:N:10:3", "HMIN:N:10:3", "HSOLL:N:10:3",
               "FLAECHE:N:10:3", "ZUFLUSS:N:12:4", "ABFLUSS:N:12:4", "VOLUMIST:N:12:3", "BEHTYP:C:20"},
              {{"K1", "1", "HB1", hist, "10", "1", "0", area, inflow, "0", "0", type}});
    }

    CKyxDrawObj* First(uint16_t type)
    {
        CObjPtr<> it;
        it.Init(mNetz->Obj(type), OBJPTR_SKIPDELETED);
        return it.mArrNo <= it.mCount ? it.Obj() : nullptr;
    }

    double Fld(CKyxDrawObj* obj, const char* name)
    {
        CFldRef ref(name);
        return obj->dGetFld(ref);
    }

    std::string CalcLogText()
    {
        std::ifstream in(mTmp / "BER.TXT");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Mode 1 finds the time to HMAX, mode 0 moves the level over the step and
// cuts it at HMAX with the tank-limit flag and text 3663 in BER.TXT.
TEST_F(QelaNetTest, TankLevelsLimitTheStepAndAreCutAtTheTop)
{
    Network(2);
    Tank("9.5", "20", "20");
    Open();
    CKyxDrawObj* tank = First(BEHMNGR);
    ASSERT_NE(nullptr, tank);
    int32_t secs = 3600;
    uint16_t type = 0;
    int32_t no = 0;
    ASSERT_EQ(0, UpdateTankLevels(secs, 1, &type, &no));
    EXPECT_EQ(1800, secs);
    EXPECT_EQ(BEHMNGR, type);
    EXPECT_EQ(1, no);
    secs = 1800;
    ASSERT_EQ(0, UpdateTankLevels(secs, 0, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(10.0, Fld(tank, "HIST"));
    EXPECT_EQ(0, gCalcRunState.TankLimitHit);
    secs = 3600;
    ASSERT_EQ(0, UpdateTankLevels(secs, 0, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(10.0, Fld(tank, "HIST"));
    EXPECT_EQ(1, gCalcRunState.TankLimitHit);
}

// The same flow into the same tank moves its level alike whether the
// network's flows are in m3/h or in l/s: 36 m3/h or 10 l/s for an hour
// into 10 m2 raise it by 3.6 m.
TEST_F(QelaNetTest, FlowsPerSecondTakeTheFactor)
{
    struct Case {
        bool perSecond;
        const char* inflow;
    };
    for (const Case c : {Case{false, "36"}, Case{true, "10"}}) {
        SCOPED_TRACE(c.perSecond ? "l/s" : "m3/h");
        if (c.perSecond)
            Network(2, {"USELPERSEC:C:1"}, {"J"});
        else
            Network(2);
        Tank("5", "10", c.inflow);
        Open();
        ASSERT_EQ(c.perSecond ? 1 : 0, mNetz->GenData()->USELPERSEC);
        int32_t secs = 3600;
        ASSERT_EQ(0, UpdateTankLevels(secs, 0, nullptr, nullptr));
        EXPECT_NEAR(5 + 3.6, Fld(First(BEHMNGR), "HIST"), 1e-3);
        mNetz->CloseNetwork();
    }
}

// A pump switched by the level of the tank it names: on while the level
// is below HSOLL once on, else on below HMIN; a change writes EIN. An
// unknown tank name gives -1, an empty one 0.
TEST_F(QelaNetTest, PumpsFollowTheLevelOfTheirTank)
{
    Network(3);
    Table(BEHMNGR, {"KNAM:C:20", "KNR:I:8", "BNAM:C:20", "HIST:N:10:3", "HMIN:N:10:3", "HSOLL:N:10:3", "HMAX:N:10:3"},
          {{"K1", "1", "Hoch", "3", "2", "4", "10"}});
    Table(PUMMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "BEHNAM:C:20", "EIN:C:1"},
          {{"K1", "K2", "1", "2", "P1", "hoch", "J"}, {"K2", "K3", "2", "3", "P2", "Tief", "N"},
           {"K1", "K3", "1", "3", "P3", "", "N"}});
    Open();
    std::vector<CKyxDrawObj*> pumps;
    CObjPtr<> it;
    for (it.Init(mNetz->Obj(PUMMNGR), OBJPTR_SKIPDELETED); it.mArrNo <= it.mCount; it.Next())
        if (CKyxDrawObj* p = it.Obj())
            pumps.push_back(p);
    ASSERT_EQ(3u, pumps.size());
    CFldRef ein("EIN");
    CKyxDrawObj* tank = First(BEHMNGR);
    CFldRef hist("HIST");
    struct Case {
        double level;
        int before, after;
    };
    // HMIN 2, HSOLL 4: on stays on below 4; off goes on only below 2.
    const Case cases[] = {{3, 1, 1}, {4.5, 1, 0}, {3, 0, 0}, {1.5, 0, 1}};
    for (const Case& c : cases) {
        (void)tank->SetDouble(hist, c.level);
        (void)pumps[0]->SetLogical(ein, c.before);
        EXPECT_EQ(0, SwitchByTankLevel(*pumps[0])) << c.level;
        EXPECT_EQ(c.after, pumps[0]->GetLogical(ein) ? 1 : 0) << c.level << " from " << c.before;
    }
    EXPECT_EQ(-1, SwitchByTankLevel(*pumps[1]));
    EXPECT_EQ(0, SwitchByTankLevel(*pumps[2]));
}

// A tank without tank type and area stops with -1.
TEST_F(QelaNetTest, TankWithoutAreaFails)
{
    Network(2);
    Tank("5", "0", "10");
    Open();
    int32_t secs = 3600;
    EXPECT_EQ(-1, UpdateTankLevels(secs, 1, nullptr, nullptr));
    EXPECT_EQ(3600, secs);
}

// The solver runs of a simulation: the time of each.
std::vector<std::string> sRunTimes;

void NoteRunTime(CCalcData*, int phase)
{
    if (phase != 0)
        return;
    char buf[64] = {};
    CTTime t = gQelaTime;
    t.NormalizeClock();
    sRunTimes.push_back(t.Format(buf, sizeof buf, 0));
}

const std::vector<std::string> kRefSpecs = {"CLIENTID:C:24", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "TIME:C:14"};

// Whole runs on three nodes and two pipes whose result tables are made
// from the water masters.
class QelaRunTest : public QelaNetTest {
protected:
    void SetUp() override
    {
        QelaNetTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        sRunTimes.clear();
        gTraceLevel = 1;
        // The program keeps a scene list; the simulation parks its states
        // there.
        if (!gSceneList) {
            mScenes = std::make_unique<CSceneList>("Scenes");
            gSceneList = mScenes.get();
        }
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        fs::create_directories(gApplSetup.MASTERDir);
        ASSERT_NE(nullptr, GetMediumDir(&gApplSetup.MASTERDir, mWater, 'W'));
    }
    void TearDown() override
    {
        if (!mSavedMaster.empty())
            gApplSetup.MASTERDir = mSavedMaster;
        QelaNetTest::TearDown();
        if (mScenes && gSceneList == mScenes.get())
            gSceneList = nullptr;
        mScenes.reset();
    }

    // A period of `length` (hh.mm) from ZEITVON with grid step `step`.
    void Make(const std::string& from, const std::string& length, const std::string& step,
              std::vector<std::string> specs = {}, std::vector<std::string> values = {})
    {
        std::vector<std::string> s = {"ARCHRESULT:N:2:0", "VOLU:N:12:2", "ZEITVON:N:8:2", "QELALEN:N:8:2",
                                      "QELASTEP:N:4:0",   "RHON:N:10:3", "ETA:N:10:2",    "NEUSTART:C:1"};
        std::vector<std::string> v = {"1", "10", from, length, step, "999.7", "1306.0", "J"};
        s.insert(s.end(), specs.begin(), specs.end());
        v.insert(v.end(), values.begin(), values.end());
        Network(3, s, v);
        Result(63, {"GEOH:N:10:2", "ZUFLUSS:N:12:4"}, {{"ZK1", "1", "1", "99.99", "101", "2"}});
        Result(64, {"FLUSS:N:12:4"}, {{"ZS1", "2", "1", "99.99", "10"}});
        // The archive's master is the parameters' own, which holds their
        // defaults: the archive made from it keeps none of them.
        Result(76, {"VOLU:N:12:2"}, {{"", "", "", "99.99", "10"}}, {{"", "", "", "", "5"}});
    }

    void Result(uint16_t type, std::vector<std::string> specs, const std::vector<std::vector<std::string>>& rows,
                const std::vector<std::vector<std::string>>& masterRows = {})
    {
        specs.insert(specs.begin(), kRefSpecs.begin(), kRefSpecs.end());
        Table(type, specs, rows);
        const fs::path folder = mScratch.path() / ("master" + std::to_string(type));
        fs::create_directories(folder);
        fs::rename(zlxtest::MakeDbfWithGdal(folder, "M", specs, masterRows),
                   mWater / gElementMngr->Get(type)->Master());
    }

    fs::path File(uint16_t type) { return mDir / gElementMngr->Get(type)->TableFileName("TEST"); }

    // The TIME labels of a result table as python3-dbfread reads them,
    // after the network is closed.
    std::vector<std::string> Labels(uint16_t type)
    {
        if (mNetz->mIsOpen)
            mNetz->CloseNetwork();
        return zlxtest::DbfColumnRepr(File(type), "TIME");
    }

    fs::path mSavedMaster;
    fs::path mWater;
    std::unique_ptr<CSceneList> mScenes;
};

// A one-hour period on a 15-minute grid: five calculations at the grid
// times, each stored once per pipe and once for the parameters; the old
// records are gone, the reserved scenes too, and the trace holds the
// simulation's lines and its run time.
TEST_F(QelaRunTest, APeriodCalculatesAndStoresEveryGridTime)
{
    Make("6", "1", "15", {"SUMZUFLUSS:N:14:4", "GESMENGE:N:14:4", "QELASUMIN:N:14:4", "QELASUMOUT:N:14:4"},
         {"0", "0", "9", "9"});
    Open();
    SetCalcCallback(NoteRunTime);
    ASSERT_EQ(0, QelaSimulate());
    EXPECT_EQ(0, CalcFailed());
    EXPECT_EQ(0, gQelaActive);
    EXPECT_EQ((std::vector<std::string>{"06:00", "06:15", "06:30", "06:45", "07:00"}), sRunTimes);
    EXPECT_EQ(-1, FindQelaScene(QelaAccumulatorTime(), 0));
    EXPECT_EQ(-1, FindQelaScene(QelaSavedStateTime(), 0));
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("QELA "), std::string::npos) << trace;
    EXPECT_NE(trace.find("Qela Total Runtime = "), std::string::npos) << trace;
    const std::vector<std::string> pipes = Labels(64);
    EXPECT_EQ((std::vector<std::string>{"'06.00'", "'06.00'", "'06.15'", "'06.15'", "'06.30'", "'06.30'", "'06.45'",
                                        "'06.45'", "'07.00'", "'07.00'"}),
              pipes);
    EXPECT_EQ((std::vector<std::string>{"'06.00'", "'06.15'", "'06.30'", "'06.45'", "'07.00'"}), Labels(76));
    // Steady inflows over one hour: the sums written at the end (in place
    // of the 9 before the run) are the totals of one hour.
    const fs::path params = File(GENMNGR);
    const auto value = [&](const char* field) {
        const auto v = zlxtest::DbfColumnRepr(params, field);
        return v.empty() ? -1.0 : std::stod(v[0]);
    };
    EXPECT_NE(9.0, value("QELASUMIN"));
    EXPECT_NEAR(value("SUMZUFLUSS"), value("QELASUMIN"), 1e-3);
    EXPECT_NEAR(value("GESMENGE"), value("QELASUMOUT"), 1e-3);
}

// A whole day from midnight without a date: the start and the end a day
// later have the same time of day, and the run goes on to the end all the
// same, storing every grid time and the end.
TEST_F(QelaRunTest, AWholeDayFromMidnightRunsToTheEnd)
{
    Make("0", "24", "60");
    Open();
    SetCalcCallback(NoteRunTime);
    ASSERT_EQ(0, QelaSimulate());
    EXPECT_EQ(0, CalcFailed());
    ASSERT_EQ(25u, sRunTimes.size()) << ::testing::PrintToString(sRunTimes);
    EXPECT_EQ("23:00", sRunTimes[23]);
    EXPECT_EQ("00:00", sRunTimes[24]);
    std::vector<std::string> labels;
    for (int h = 0; h <= 24; ++h) {
        char label[16];
        std::snprintf(label, sizeof label, "'%05.02f'", double(h));
        labels.push_back(label);
    }
    EXPECT_EQ(labels, Labels(76));
}

// A grid of two hours with the minimum step of an hour: the off-grid
// calculation is accumulated, only the grid times are stored; with
// QELASAVSUB every calculation is stored.
TEST_F(QelaRunTest, OffGridStepsAccumulateUnlessEveryStepIsStored)
{
    Make("0", "2", "120", {"MINQELSTEP:N:6:0"}, {"3600"});
    Open();
    SetCalcCallback(NoteRunTime);
    ASSERT_EQ(0, QelaSimulate());
    EXPECT_EQ((std::vector<std::string>{"00:00", "01:00", "02:00"}), sRunTimes);
    EXPECT_EQ((std::vector<std::string>{"'00.00'", "'02.00'"}), Labels(76));
}

TEST_F(QelaRunTest, EveryStepIsStoredWithSaveSub)
{
    Make("0", "2", "120", {"MINQELSTEP:N:6:0", "QELASAVSUB:C:1"}, {"3600", "J"});
    Open();
    SetCalcCallback(NoteRunTime);
    ASSERT_EQ(0, QelaSimulate());
    EXPECT_EQ((std::vector<std::string>{"00:00", "01:00", "02:00"}), sRunTimes);
    EXPECT_EQ((std::vector<std::string>{"'00.00'", "'01.00'", "'02.00'"}), Labels(76));
}

// A failed step (a consumer whose balancing finds no profile catalogue)
// ends the loop: nothing is stored as that time's result, CalcFailed tells
// the failure, the run still returns 0 and its end processing runs.
TEST_F(QelaRunTest, AFailedStepEndsTheRunWithoutStoringItsTime)
{
    Make("0", "1", "15");
    Table(ABNMNGR, {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "VERBRAUCH:N:12:3", "XRECHTS:N:12:3", "YHOCH:N:12:3"},
          {{"K2", "2", "V1", "1.5", "200", "40"}});
    // Opened as the program opens it: the calculation prepares the tables.
    ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    ASSERT_EQ(0, QelaSimulate());
    EXPECT_EQ(1, CalcFailed());
    EXPECT_EQ(0, gQelaActive);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("QELA Cancel: StartCalculationRulesLoop returned -1"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Qela Total Runtime = "), std::string::npos) << trace;
    EXPECT_EQ(std::string::npos, trace.find("Array not Freed")) << trace;
    EXPECT_TRUE(Labels(76).empty());
    EXPECT_TRUE(Labels(64).empty());
}

// An event ten minutes into a 30-minute grid shortens the first step to
// the event; the event log names the event's target and the step.
TEST_F(QelaRunTest, AnEventOffTheGridShortensTheStepAndIsNamed)
{
    Make("0", "1", "30");
    Table(EVENTMNGR, {"CLIENTID:C:60", "CLIENTTYP:N:4:0", "CLIENTNO:N:8:0", "FIELD:C:30", "VALUE:C:40", "TIME:C:20"},
          {{"ZK2", "1", "2", "ZUFLUSS", "-0.5", "00:10"}});
    Open();
    SetCalcCallback(NoteRunTime);
    ASSERT_EQ(0, QelaSimulate());
    EXPECT_EQ(0, CalcFailed());
    EXPECT_EQ((std::vector<std::string>{"00:00", "00:10", "00:30", "01:00"}), sRunTimes);
    // Read before the network closes (closing keeps it under another
    // name). The log keeps the texts in code page 1252: the object and the
    // step are compared, not the umlaut of the text.
    const std::string log = zlxtest::ScratchDir::read(Temp("Event.log"));
    EXPECT_EQ((std::vector<std::string>{"'00.00'", "'00.30'", "'01.00'"}), Labels(76));
    const std::string target = std::string(precalc::TypeName(KNOMNGR)) + " 2: ";
    const size_t at = log.find(target);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find(" 600 s", at), std::string::npos) << log;
}

} // namespace
