// The calculation log table on a real network: records written by the
// program and read back by python3-dbfread, the three time fields against
// Python's zoneinfo for Europe/Berlin across both clock changes, the
// clearing modes and the deletion of old records.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcControl.h"
#include "SOURCE/calcrun/BerLog.h"
#include "SOURCE/calcrun/CalcRun.h"
#include "SOURCE/shell/OptionVars.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/support/ScopedTimeZone.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Every record of the table as dbfread gives it: one line of
// "FIELD=value" pairs joined by "|", deleted records left out.
constexpr const char* kReadScript = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], load=True, ignore_missing_memofile=True).records:
    print('|'.join('%s=%s' % (k, '' if v is None else str(v).strip()) for k, v in r.items()))
)";

// Each record's TIMEUTC read as UTC: TIMEMEZ must be one hour later and
// TIMEMESZ the local time of Europe/Berlin; prints "ok" or the mismatch.
constexpr const char* kZoneScript = R"(
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo
from dbfread import DBF
fmt = '%Y%m%d%H%M%S'
n = 0
for r in DBF(sys.argv[1], load=True).records:
    if not r['TEXT'].startswith('zone'):
        continue
    n += 1
    utc = datetime.strptime(r['TIMEUTC'], fmt).replace(tzinfo=timezone.utc)
    mez = (utc + timedelta(hours=1)).strftime(fmt)
    mesz = utc.astimezone(ZoneInfo('Europe/Berlin')).strftime(fmt)
    if (r['TIMEMEZ'], r['TIMEMESZ']) != (mez, mesz):
        print('%s: %s %s, expected %s %s' % (r['TIMEUTC'], r['TIMEMEZ'], r['TIMEMESZ'], mez, mesz))
print('ok %d' % n)
)";

const std::vector<std::string> kLogSpecs = {
    "TIMEUTC:C:14",  "TIMEMEZ:C:14",   "TIMEMESZ:C:14", "TEXT:C:100",  "CLASS:C:3",     "CLIENTID:C:24",
    "CLIENTTYP:N:4", "CLIENTNO:N:8",   "TARGET:C:2",    "MODUL:C:2",   "SOURCE:C:20",   "NETZNR:N:4",
    "NUMVAL:N:12:3", "UNIT:C:10",      "EXTCODE:N:6",   "QUALBAR:N:3"};

class BerLogTest : public CalcNetFixture {
protected:
    void SetUp() override
    {
        CalcNetFixture::SetUp();
        OpenTraceFile();
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "master";
        std::filesystem::create_directories(gApplSetup.MASTERDir / "DEFAULT");
        const auto master =
            zlxtest::MakeDbfWithGdal(gApplSetup.MASTERDir / "DEFAULT", "BERLOG", kLogSpecs, {});
        ASSERT_TRUE(std::filesystem::exists(master));
        mSavedMode = gOptn.DelBerLogDbf;
        gOptn.DelBerLogDbf = 1;
        BerLogClearedOnce = 0;
        BerLogSpareOnce = 0;
        ResetBerLogDropTrace();
    }
    void TearDown() override
    {
        gOptn.DelBerLogDbf = mSavedMode;
        gApplSetup.MASTERDir = mSavedMaster;
        CalcNetFixture::TearDown();
    }

    std::filesystem::path LogPath() const { return mNetz->NetFilePath(BERLOGMNGR); }
    int32_t LogRecords() const
    {
        CKyxObjArr* mngr = mNetz->Obj(BERLOGMNGR);
        return mngr->HasDB() && mngr->DB()->HasFile() ? mngr->DB()->RecCount() : -1;
    }
    std::vector<std::string> Records()
    {
        (void)mNetz->Obj(BERLOGMNGR)->DB()->Flush();
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kReadScript, LogPath().string()}, out)) << out;
        std::vector<std::string> lines;
        for (size_t at = 0, end; at < out.size(); at = end + 1) {
            end = out.find('\n', at);
            lines.push_back(out.substr(at, end - at));
        }
        return lines;
    }
    void SetCalcTime(int year, int month, int day, int hour, int minute)
    {
        CTTime& t = mNetz->GenData()->CalcTime;
        t.Clear();
        t.mYear = year - 1900;
        t.mMonth = month - 1;
        t.mDay = day;
        t.mHour = hour;
        t.mMinute = minute;
    }

    std::filesystem::path mSavedMaster;
    int mSavedMode = 1;
};

// A relative calculation time gives "hh.mm" in all three time fields; the
// message keeps its percent signs; the class, module, target and quality
// texts and numbers are those of the call; object 0 writes no identity,
// an existing object its ID, type and number.
TEST_F(BerLogTest, RecordsReadBackWithDbfread)
{
    Network(3);
    Open();
    mNetz->GenData()->CalcTime.SetRel(0, 6, 5, 0);
    EXPECT_EQ(0, AddBerLogMsg(BLC_STA, "Druck 100%% erreicht: %s", "50%"));
    EXPECT_EQ(0, AddBerLogObjMsg(BLC_SYS, KNOMNGR, 2, "Knoten %d", 2));
    EXPECT_EQ(0, AddBerLogEntry(BLM_IM, BLC_LOG, 3, 0, 0, BLT_AR, "Quelle", 77, "%s", "Import"));
    EXPECT_EQ(0, AddBerLogObjMsg(BLC_LIM, KNOMNGR, 9, "kein Objekt"));
    AddBerLogValue(BLC_MSP, 4.25, "bar", 5, "Messwert");
    const std::vector<std::string> recs = Records();
    ASSERT_EQ(5u, recs.size());
    EXPECT_EQ("TIMEUTC=06.05|TIMEMEZ=06.05|TIMEMESZ=06.05|TEXT=Druck 100% erreicht: 50%|CLASS=STA|CLIENTID=|"
              "CLIENTTYP=|CLIENTNO=|TARGET=|MODUL=SE|SOURCE=|NETZNR=0|NUMVAL=0.0|UNIT=|EXTCODE=0|QUALBAR=9",
              recs[0]);
    EXPECT_NE(recs[1].find("TEXT=Knoten 2|CLASS=SYS|CLIENTID=ZK2|CLIENTTYP=1|CLIENTNO=2|"), std::string::npos)
        << recs[1];
    EXPECT_NE(recs[2].find("CLASS=LOG|CLIENTID=|CLIENTTYP=|CLIENTNO=|TARGET=AR|MODUL=IM|SOURCE=Quelle|NETZNR=3|"),
              std::string::npos)
        << recs[2];
    EXPECT_NE(recs[2].find("EXTCODE=77|QUALBAR=9"), std::string::npos) << recs[2];
    EXPECT_NE(recs[3].find("CLASS=LIM|CLIENTID=|CLIENTTYP=|CLIENTNO=|"), std::string::npos) << recs[3];
    EXPECT_NE(recs[4].find("CLASS=MSP|"), std::string::npos) << recs[4];
    EXPECT_NE(recs[4].find("NUMVAL=4.25|UNIT=bar|EXTCODE=0|QUALBAR=5"), std::string::npos) << recs[4];
}

// Dated calculation times on both sides of the spring and autumn clock
// changes of 2026: UTC, CET and the Berlin time as zoneinfo has them.
TEST_F(BerLogTest, TimeFieldsAcrossTheClockChanges)
{
    const zlxtest::ScopedTimeZone zone("Europe/Berlin");
    Network(2);
    Open();
    struct Utc {
        int month, day, hour, minute;
    };
    const Utc times[] = {{3, 29, 0, 30}, {3, 29, 0, 59}, {3, 29, 1, 0}, {3, 29, 1, 30}, {7, 1, 12, 0},
                         {10, 25, 0, 30}, {10, 25, 0, 59}, {10, 25, 1, 0}, {10, 25, 1, 30}, {12, 31, 23, 30}};
    for (const Utc& t : times) {
        SetCalcTime(2026, t.month, t.day, t.hour, t.minute);
        AddBerLogMsg(BLC_STA, "zone %02d-%02d %02d:%02d", t.month, t.day, t.hour, t.minute);
    }
    (void)mNetz->Obj(BERLOGMNGR)->DB()->Flush();
    std::string out;
    EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kZoneScript, LogPath().string()}, out)) << out;
    EXPECT_EQ("ok 10\n", out);
    const std::vector<std::string> recs = Records();
    ASSERT_EQ(10u, recs.size());
    EXPECT_EQ(0u, recs[2].find("TIMEUTC=20260329010000|TIMEMEZ=20260329020000|TIMEMESZ=20260329030000|"))
        << recs[2];
}

// Without a master in the installation the table is made in the
// program's own layout, and dbfread reads its records.
TEST_F(BerLogTest, TableMadeWithoutMaster)
{
    std::filesystem::remove_all(gApplSetup.MASTERDir / "DEFAULT");
    Network(2);
    Open();
    mNetz->GenData()->CalcTime.SetRel(0, 12, 30, 0);
    EXPECT_EQ(0, AddBerLogObjMsg(BLC_BAD, KNOMNGR, 1, "Knoten %s", "K1"));
    const std::vector<std::string> recs = Records();
    ASSERT_EQ(1u, recs.size());
    EXPECT_EQ("TIMEUTC=12.30|TIMEMEZ=12.30|TIMEMESZ=12.30|TEXT=Knoten K1|CLASS=BAD|CLIENTID=ZK1|CLIENTTYP=1|"
              "CLIENTNO=1|TARGET=|MODUL=SE|SOURCE=|NETZNR=0|NUMVAL=0.0|UNIT=|EXTCODE=0|QUALBAR=9",
              recs[0]);
}

// Made ready before the solver runs, the table takes the solver's
// messages while it runs without moving any table's caches.
TEST_F(BerLogTest, TableReadyBeforeTheSolverTakesItsMessages)
{
    std::filesystem::remove_all(gApplSetup.MASTERDir / "DEFAULT");
    Network(2);
    Open();
    mNetz->GenData()->CalcTime.SetRel(0, 6, 0, 0);
    PrepareBerLogForSolver();
    const size_t traced = TraceText().size();
    gSolverRunning = 1;
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(0, BerLogToTable(BLC_STA, KNOMNGR, 1, "Regler"));
    gSolverRunning = 0;
    EXPECT_EQ(std::string::npos, TraceText().find("!gSolverRunning", traced)) << TraceText().substr(traced);
    EXPECT_EQ(60u, Records().size());
}

// Mode 2 deletes the table at the first run after the network was opened
// only, and again after it was opened anew; mode 1 at every run; mode 0
// never; a spared clearing is spared once.
TEST_F(BerLogTest, ClearingModes)
{
    Network(2);
    Open();
    auto run = [this] {
        ClearBerLogForRun();
        AddBerLogMsg(BLC_STA, "Lauf");
        return LogRecords();
    };
    gOptn.DelBerLogDbf = 2;
    EXPECT_EQ(1, run());
    EXPECT_EQ(2, run());
    mNetz->CloseNetwork();
    Open();
    EXPECT_EQ(1, run());
    gOptn.DelBerLogDbf = 1;
    EXPECT_EQ(1, run());
    EXPECT_EQ(1, run());
    gOptn.DelBerLogDbf = 0;
    EXPECT_EQ(2, run());
    gOptn.DelBerLogDbf = 1;
    BerLogSpareOnce = 1;
    EXPECT_EQ(3, run());
    EXPECT_EQ(0, BerLogSpareOnce);
}

// Mode 5: the run's 1001st record is not written; the drop is traced
// once, with its reason.
TEST_F(BerLogTest, FullTableDropsTheThousandAndFirstRecord)
{
    Network(2);
    Open();
    gOptn.DelBerLogDbf = 5;
    ClearBerLogForRun();
    for (int i = 1; i <= 1002; ++i)
        AddBerLogMsg(BLC_STA, "Meldung %d", i);
    EXPECT_EQ(1000, LogRecords());
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find("holds more than 999 records; \"Meldung 1001\"")) << trace;
    EXPECT_EQ(1u, Count(trace, "are not stored")) << trace;
}

// Records older than a day go, the last one stays even when it is old too.
TEST_F(BerLogTest, OldRecordsDeletedButTheLast)
{
    Network(2);
    Open();
    gOptn.DelBerLogDbf = 4;
    SetCalcTime(2020, 1, 1, 10, 0);
    for (int i = 0; i < 3; ++i)
        AddBerLogMsg(BLC_STA, "alt %d", i);
    DeleteOldBerLogRecords();
    std::vector<std::string> recs = Records();
    ASSERT_EQ(1u, recs.size());
    EXPECT_NE(recs[0].find("TEXT=alt 2|"), std::string::npos) << recs[0];
    EXPECT_NE(TraceText().find("Deleted 2 Records (No 1 to 2)\n"), std::string::npos) << TraceText();
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    SetCalcTime(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min);
    AddBerLogMsg(BLC_STA, "neu");
    AddBerLogMsg(BLC_STA, "neu");
    DeleteOldBerLogRecords();
    EXPECT_EQ(2u, Records().size());
    EXPECT_NE(TraceText().find("Deleted 1 Records (No 1 to 1)\n"), std::string::npos) << TraceText();
}

} // namespace
