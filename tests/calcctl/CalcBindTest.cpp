// Binding the work record to the table caches: the quality column pairs,
// a network without pump table, and a node table without field map, which
// ends the pass before the solver with message 2422 and no work array
// left behind.
#include "SOURCE/base/GuardedMemory.h"
#include "SOURCE/calcctl/CalcDriver.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <array>
#include <string>

namespace {

class CalcBind : public CalcNetFixture {
protected:
    static inline CCalcData sSeen;
    static inline int sCalls = 0;

    static void Remember(CCalcData* Cd, int Phase)
    {
        if (Phase == 0) {
            sSeen.qualcount = Cd->qualcount;
            for (int i = 0; i < 4; ++i) {
                sSeen.quali[i] = Cd->quali[i];
                sSeen.qualm[i] = Cd->qualm[i];
            }
            sSeen.pwl = Cd->pwl;
            sSeen.kg = Cd->kg;
            sSeen.p = Cd->p;
            sSeen.knoa = Cd->knoa;
        }
        ++sCalls;
    }

    void SetUp() override
    {
        CalcNetFixture::SetUp();
        sSeen = CCalcData{};
        sCalls = 0;
    }
};

// QUALI2 with QUALM2, QUALI3 without QUALM3, no QUALI4: two pairs, whatever
// QUALI5 holds.
TEST_F(CalcBind, QualityPairsEndAtTheFirstMissingColumn)
{
    Network(4);
    Table(KNOMNGR,
          {"KNAM:C:20", "ZOLVEXID:C:24", "GEOH:N:10:2", "ZUFLUSS:N:12:4", "QUALI2:N:10:3", "QUALM2:N:10:3",
           "QUALI3:N:10:3", "QUALI5:N:10:3"},
          {{"K1", "ZK1", "1", "3", "0.5", "0.1", "0.7", "9"},
           {"K2", "ZK2", "2", "-1", "0.5", "0.1", "0.7", "9"},
           {"K3", "ZK3", "3", "-1", "0.5", "0.1", "0.7", "9"},
           {"K4", "ZK4", "4", "-1", "0.5", "0.1", "0.7", "9"}});
    Open();
    SetCalcCallback(Remember);
    ExecCalc();
    ASSERT_EQ(sCalls, 2) << TraceText();
    EXPECT_EQ(sSeen.qualcount, 2);
    EXPECT_NE(sSeen.quali[0], nullptr);
    EXPECT_NE(sSeen.qualm[0], nullptr);
    EXPECT_NE(sSeen.quali[1], nullptr);
    EXPECT_EQ(sSeen.qualm[1], nullptr);
    EXPECT_EQ(sSeen.quali[2], nullptr);
}

// Without a pump table the pump arrays stay null and only the trace line
// says so; without regulators their columns are not bound either. The
// pass goes on to the solver.
TEST_F(CalcBind, MissingPumpTableOnlyWritesTheTraceLine)
{
    Network(3);
    Open();
    SetCalcCallback(Remember);
    EXPECT_EQ(ExecCalc(), 0);
    EXPECT_EQ(sCalls, 2);
    EXPECT_EQ(sSeen.pwl, nullptr);
    EXPECT_EQ(sSeen.kg, nullptr);
    EXPECT_NE(sSeen.p, nullptr);
    EXPECT_NE(sSeen.knoa, nullptr);
    const std::string trace = TraceText();
    EXPECT_EQ(Count(trace, "Einige Pumpen od. Regler-CachArrays sind nicht vorhanden...(Datei n.vorhanden?)\n"), 1u);
    EXPECT_EQ(trace.find("ExecCalc: the calculation failed"), std::string::npos) << trace;
}

TEST_F(CalcBind, MissingNodeFieldMapEndsThePassBeforeTheSolver)
{
    Network(3);
    Open();
    // A first pass grows the caches; the second one must give back all it takes.
    ExecCalc();
    const int64_t before = gFarAllocBytes.load();
    mNetz->Obj(KNOMNGR)->mFldMap.reset();
    SetCalcCallback(Remember);
    EXPECT_EQ(ExecCalc(), -1);
    EXPECT_EQ(CalcFailed(), 1);
    EXPECT_EQ(sCalls, 0);
    EXPECT_EQ(gFarAllocBytes.load(), before);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("FldMap = ((CKnoArr*)gNetzMngr->Obj(KNOMNGR))->FldMap()"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Die Felder der Berechnung konnten nicht zugeordnet werden."), std::string::npos);
    // The first pass calculated; the second one ended before the solver.
    EXPECT_EQ(Count(trace, "ExecCalc: the calculation failed"), 0u);
}

// A registered field whose column the table does not keep in memory
// cannot be bound: the message names the field and the table, and the
// pass ends before the solver with message 2422.
TEST_F(CalcBind, AutoCalcFieldWithoutCacheEndsTheBinding)
{
    Network(3);
    Table(MEASUREPOINTSMNGR, {"NAME:C:10", "ZOLVEXID:C:24", "VALUE:N:10:2"}, {{"M1", "ZM1", "1.5"}});
    Open();
    CKyxDbObj* points = mNetz->Obj(MEASUREPOINTSMNGR)->DB();
    points->SetCachingMode(CACHE_RELEASED, MEASUREPOINTSMNGR);
    SetCalcCallback(Remember);
    EXPECT_EQ(ExecCalc(), -1);
    EXPECT_EQ(sCalls, 0);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("AutoCalcField VALUE not found in " + std::string(points->Path())), std::string::npos)
        << trace;
    EXPECT_NE(trace.find("Die Felder der Berechnung konnten nicht zugeordnet werden."), std::string::npos);
}

// A flow measuring point on a pipe: its type letter and its active marks
// are bound as the text of their columns, which the solver reads; the
// logical columns the table lacks (METERTYP ...) read as blank, and the run
// calculates.
TEST_F(CalcBind, MeasuringPointTextColumnsReachTheSolver)
{
    Network(3);
    Table(MEASUREPOINTSMNGR,
          {"NAME:C:10", "ZOLVEXID:C:24", "CLIENTTYP:I:4", "CLIENTNO:I:8", "VALUETYP:C:1", "AKTIV:C:1",
           "FIXACTIVE:C:1", "VALUE:N:10:3"},
          {{"M1", "ZM1", "2", "1", "F", "J", "N", "2.0"}});
    Open();
    static std::string sSeen;
    sSeen.clear();
    SetCalcCallback([](CCalcData* Cd, int Phase) {
        if (Phase != 0)
            return;
        for (const CAutoCalcBinding& b : Cd->acfld)
            for (const char* name : {"VALUETYP", "AKTIV", "FIXACTIVE"})
                if (b.mName && std::string(b.mName) == name && b.mArr && b.mCount > 0)
                    sSeen += std::string(name) + "=" + static_cast<const char*>(b.mArr)[0] + " ";
    });
    EXPECT_EQ(ExecCalc(), 0) << TraceText();
    EXPECT_EQ(CalcFailed(), 0);
    EXPECT_EQ(sSeen, "VALUETYP=F AKTIV=J FIXACTIVE=N ");
    EXPECT_EQ(TraceText().find("TypExpect"), std::string::npos) << TraceText();
}

// In a state-estimation run the pumps' own deviations travel in the pipes'
// array behind the pipes, and come back from there.
TEST_F(CalcBind, DerivedFieldsOfPumpsShareThePipesArray)
{
    Network(4);
    Table(PUMMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "SIGMAFLOW:N:15:0"},
          {{"K1", "K2", "1", "2", "ZP1", "17"}, {"K2", "K3", "2", "3", "ZP2", "23"}});
    Open();
    gCalcRunState.StateEst = 1;
    static double sPumpSigma[2];
    sSeen.llei = 0;
    SetCalcCallback([](CCalcData* Cd, int Phase) {
        CAutoCalcBinding* slot = gAutoCalcFlds.mData[60].mBinding;
        ASSERT_NE(slot, nullptr);
        ASSERT_EQ(slot, gAutoCalcFlds.mData[40].mBinding);
        auto* sigma = static_cast<double*>(slot->mArr);
        ASSERT_NE(sigma, nullptr);
        if (Phase == 0) {
            sPumpSigma[0] = sigma[Cd->llei];
            sPumpSigma[1] = sigma[Cd->llei + 1];
            sigma[Cd->llei + 1] = 99;
        }
        ++sCalls;
    });
    ExecCalc();
    EXPECT_EQ(sCalls, 2);
    EXPECT_DOUBLE_EQ(sPumpSigma[0], 17.0);
    EXPECT_DOUBLE_EQ(sPumpSigma[1], 23.0);
    CKyxDbObj* pumps = mNetz->Obj(PUMMNGR)->DB();
    CFldRef ref("SIGMAFLOW", 0);
    ref.GetFldNoInDB(pumps);
    EXPECT_DOUBLE_EQ(static_cast<double*>(pumps->CacheArr(ref, -1, 0))[1], 99.0);
}

// A column of another manager that exists but has no cache is reported
// with message 2819 and left out; the pass goes on to the solver.
TEST_F(CalcBind, ColumnWithoutCacheIsReportedAndSkipped)
{
    Network(3);
    Links(PUMMNGR, 1, "ZP");
    Open();
    mNetz->Obj(PUMMNGR)->DB()->SetCachingMode(CACHE_RELEASED, PUMMNGR);
    SetCalcCallback(Remember);
    // The pump without its flow fails the run, so its results do not come
    // back (no second call).
    EXPECT_EQ(ExecCalc(), -1);
    EXPECT_EQ(sCalls, 1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("Das Feld \"FLUSS\" kann f\xFCr die Berechnung nicht im Speicher gehalten werden."),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("ExecCalc: the calculation failed"), std::string::npos);
}

} // namespace

namespace {

// Outside a state-estimation run of a water network the deviation slots and
// the upper limits stay empty while the measured pressure, the lower limit
// and the measuring points are bound; a table that is not there leaves its
// slots empty without an error; with the run flag a pump table without the
// deviation column still gets its slice of the pipes' array.
TEST_F(CalcBind, AutoCalcSlotsFollowTheRunAndTheTables)
{
    Network(4);
    Table(PUMMNGR, {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24"},
          {{"K1", "K2", "1", "2", "ZP1"}});
    Table(MEASUREPOINTSMNGR, {"CLIENTNO:I:8", "VALUE:N:10:3"}, {{"1", "2.5"}});
    Open();
    static std::array<bool, kAutoCalcSlots> sBound;
    SetCalcCallback([](CCalcData* Cd, int Phase) {
        if (Phase == 0)
            for (int i = 0; i < kAutoCalcSlots; ++i)
                sBound[size_t(i)] = Cd->acfld[i].mArr != nullptr;
    });
    (void)ExecCalc();
    for (int slot : {0, 1, 5, 10, 13, 14, 15, 21, 24, 30, 34})
        EXPECT_FALSE(sBound[size_t(slot)]) << slot;
    for (int slot : {11, 12, 16, 17, 25, 28, 35, 44, 73})
        EXPECT_TRUE(sBound[size_t(slot)]) << slot;
    // Regulators (slot 29) and consumers have no table here.
    EXPECT_FALSE(sBound[29]);
    gCalcRunState.StateEst = 1;
    sBound.fill(false);
    (void)ExecCalc();
    for (int slot : {0, 10, 13, 15, 21, 24})
        EXPECT_TRUE(sBound[size_t(slot)]) << slot;
    EXPECT_EQ(gAutoCalcFlds.mData[60].mBinding, gAutoCalcFlds.mData[40].mBinding);
}

} // namespace
