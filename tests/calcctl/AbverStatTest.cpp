// The balancing's consumption cursor over tables GDAL wrote, the
// statistics arithmetic against sums worked out by hand, the report's
// rules (no report for medium H, the factor of a profile without base, the
// deviation line from 0.01 %) and the header of mgpar.txt.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcctl/AbPtr.h"
#include "SOURCE/calcctl/AbverStat.h"
#include "SOURCE/calcctl/MgparHeader.h"
#include "SOURCE/dialogs/MsgDetailLevel.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/PrepareMngr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/calcctl/CalcNetFixture.h"
#include "tests/support/ScratchDir.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class AbverCursor : public CalcNetFixture {
protected:
    // Four consumers; the second is deleted, the third lies on layer 7.
    void Consumers()
    {
        Network(3);
        Table(ABNMNGR, {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "VERBRAUCH:N:12:3", "JAHRMENGE:N:12:1", "LAYER:I:4"},
              {{"K1", "1", "V1", "1.5", "100", "0"},
               {"K2", "2", "V2", "2.5", "200", "0"},
               {"K2", "2", "V3", "3.5", "300", "7"},
               {"K3", "3", "V4", "4.5", "400", "0"}});
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        CKyxDbObj* db = mNetz->Obj(ABNMNGR)->DB();
        ASSERT_TRUE(db && db->HasFile());
        ASSERT_GE(db->ReadRec(1), 0);
        db->SetDel();
        ASSERT_GE(db->Flush(), 0);
        CProjectRec* hidden = mNetz->Data()->ProjectMap().Add(7, "Hidden");
        ASSERT_NE(hidden, nullptr);
        hidden->mFlags = PRJ_ACTIVE;
    }
};

TEST_F(AbverCursor, RecordsSkipDeletedAndHiddenAndMissingColumnsAreNeutral)
{
    ASSERT_NO_FATAL_FAILURE(Consumers());
    CKyxObjArr* arr = mNetz->Obj(ABNMNGR);
    // The walk over records: the consumers' objects are let go.
    arr->Free();
    ASSERT_FALSE(arr->DataInMem() && arr->Count() > 0);
    CAbPtr cursor;
    ASSERT_EQ(cursor.Start(ABNMNGR), 0);
    EXPECT_EQ(cursor.InMem(), 0);
    std::vector<int> seen;
    std::vector<float> consumption;
    std::vector<float> year;
    for (; !cursor.AtEnd(); cursor.Next()) {
        seen.push_back(cursor.RecNo1());
        consumption.push_back(cursor.Consumption());
        year.push_back(cursor.YearAmount());
        char name[64];
        EXPECT_EQ(std::string(cursor.Name(name, sizeof name)), std::string(arr->Name()) + " " +
                                                                   std::to_string(cursor.RecNo1()));
        // DATE1, DATASRC and GLVAL are not in the table.
        EXPECT_EQ(cursor.Date1(), 0);
        EXPECT_EQ(cursor.BaseValue(), 0.0f);
        char src[256] = "x";
        EXPECT_STREQ(cursor.GetDataSrc(src), "");
        cursor.SetDataSrc("ignored");
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 4}));
    EXPECT_EQ(consumption, (std::vector<float>{1.5f, 4.5f}));
    EXPECT_EQ(year, (std::vector<float>{100.0f, 400.0f}));
    EXPECT_EQ(cursor.Rec(), cursor.RecCount());
}

TEST_F(AbverCursor, ObjectWalkDetachesTheTableAndRelinksIt)
{
    ASSERT_NO_FATAL_FAILURE(Consumers());
    CacheAllTables();
    ASSERT_EQ(PrepareMngr(ABNMNGR, 1, 0, 0, nullptr), 0);
    CKyxObjArr* arr = mNetz->Obj(ABNMNGR);
    ASSERT_TRUE(arr->DataInMem());
    CKyxDbObj* db = arr->DB();
    {
        CAbPtr cursor;
        ASSERT_EQ(cursor.Start(ABNMNGR), 0);
        ASSERT_EQ(cursor.InMem(), 1);
        EXPECT_NE(cursor.mCons, nullptr) << "consumptions are read from the column cache";
        EXPECT_EQ(db->IsUnLinked(), 1);
        std::vector<float> consumption;
        for (; !cursor.AtEnd(); cursor.Next())
            consumption.push_back(cursor.Consumption());
        EXPECT_EQ(consumption.front(), 1.5f);
        EXPECT_EQ(consumption.back(), 4.5f);
    }
    EXPECT_EQ(db->IsUnLinked(), 0) << "the table is linked again when the cursor ends";
}

AbConsValue Cons(double base, double override, double second)
{
    AbConsValue v;
    v.Base = base;
    v.Override = override;
    v.Second = second;
    return v;
}

TEST(AbverStatistics, AddProfiledAndUndoSumPerKind)
{
    CAbverStat s;
    s.mDontAsk = 1;
    // Kind 2: 10 (base) and 7 (override of 3); kind 3: 5 moved into kW.
    s.AddConsumption(2, Cons(10, 0, 1));
    s.AddProfiled(Cons(12, 0, 2), 0);
    s.AddConsumption(2, Cons(3, 7, 0.5));
    s.AddProfiled(Cons(8, 9, 0.25), 0);
    s.AddConsumption(3, Cons(5, 0, 0));
    s.AddProfiled(Cons(6, 0, 0), 1);
    // A consumption added and taken back leaves no trace.
    s.AddConsumption(1, Cons(4, 0, 4));
    s.UndoLast();
    EXPECT_DOUBLE_EQ(s.mBase[2], 17);
    EXPECT_DOUBLE_EQ(s.mBase2[2], 1.5);
    EXPECT_EQ(s.mCount[2], 2);
    EXPECT_DOUBLE_EQ(s.mEval[2], 21); // 12 + 9 (the override)
    EXPECT_DOUBLE_EQ(s.mEval2[2], 2.25);
    EXPECT_DOUBLE_EQ(s.mBase[3], 0);
    EXPECT_EQ(s.mCount[3], 0);
    EXPECT_DOUBLE_EQ(s.mKwBase[3], 5);
    EXPECT_EQ(s.mKwCount[3], 1);
    EXPECT_DOUBLE_EQ(s.mKwEval[3], 6);
    EXPECT_DOUBLE_EQ(s.mBase[1], 0);
    EXPECT_DOUBLE_EQ(s.mBase2[1], 0);
    EXPECT_EQ(s.mCount[1], 0);
    s.Clear();
    EXPECT_EQ(s.mDontAsk, 1) << "the do-not-ask-again flag survives the clear";
    EXPECT_EQ(s.mCount[2], 0);
}

TEST(AbverStatistics, AmountFormats)
{
    CAbverStat s;
    char buf[128];
    s.mMedium = 'W';
    EXPECT_STREQ(s.FormatAmount(buf, sizeof buf, 12.5, 3, "m3", "MVar"), "    12.500 m3 ");
    s.mMedium = 'E';
    EXPECT_STREQ(s.FormatAmount(buf, sizeof buf, 12.5, 3, "MW", "MVar"), "   -12.500 MW ,     -3.000 MVar");
    // A unit longer than the buffer is cut, never written past it.
    char small[8];
    s.mMedium = 'W';
    EXPECT_EQ(std::string(s.FormatAmount(small, sizeof small, 1, 0, "m3", nullptr)).size(), 7u);
}

class AbverReport : public CalcNetFixture {
protected:
    std::string Report(CAbverStat& s)
    {
        std::FILE* f = std::tmpfile();
        EXPECT_NE(f, nullptr);
        EXPECT_EQ(s.WriteReport(f), 0);
        std::string text;
        std::rewind(f);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
            text.append(buf, n);
        std::fclose(f);
        return text;
    }

    // 100 units base of kind 2 evaluated to Eval; the balance total says
    // Balance.
    CAbverStat Balanced(double eval, double balance)
    {
        CAbverStat s;
        s.mMedium = 'W';
        s.mCountB = 1;
        s.AddConsumption(2, Cons(-100, 0, 0));
        s.AddProfiled(Cons(eval, 0, 0), 0);
        s.mBalanceTotal = balance;
        return s;
    }
};

TEST_F(AbverReport, MediumHWritesNothingAndNothingCountedWritesNothing)
{
    CAbverStat s = Balanced(-100, -100);
    s.mMedium = 'H';
    EXPECT_EQ(Report(s), "");
    CAbverStat empty;
    empty.mMedium = 'W';
    EXPECT_EQ(Report(empty), "");
}

TEST_F(AbverReport, DeviationLineFromOneHundredthPercent)
{
    const std::string deviation = GetStr1(3199);
    const std::string marker = deviation.substr(0, deviation.find('%'));
    // Supplied 100.01 against 100: 0.01 % is reported.
    CAbverStat at = Balanced(-100.01, -100);
    const std::string reported = Report(at);
    EXPECT_NE(reported.find(marker), std::string::npos) << reported;
    EXPECT_NE(reported.find("0.01"), std::string::npos);
    // 100.009 against 100: below 0.01 %, no line.
    CAbverStat below = Balanced(-100.009, -100);
    EXPECT_EQ(Report(below).find(marker), std::string::npos);
    // Equal sums: no line.
    CAbverStat equal = Balanced(-100, -100);
    EXPECT_EQ(Report(equal).find(marker), std::string::npos);
}

TEST_F(AbverReport, ProfileWithoutBaseShowsFactorZero)
{
    CAbverStat s = Balanced(-100, -100);
    CLoadProfile none;
    none.Name = "H0";
    none.FlowCount = 2;
    none.FlowBase = 0;
    none.FlowEval = -4;
    CLoadProfile half;
    half.Name = "G1";
    half.FlowCount = 1;
    half.FlowBase = -10;
    half.FlowEval = -5;
    s.mProfiles = {none, half};
    const std::string text = Report(s);
    const size_t h0 = text.find("H0");
    const size_t g1 = text.find("G1");
    ASSERT_NE(h0, std::string::npos) << text;
    ASSERT_NE(g1, std::string::npos);
    EXPECT_LT(g1, h0) << "profiles are sorted by name";
    const std::string h0Line = text.substr(text.rfind('\n', h0) + 1, h0 - text.rfind('\n', h0));
    EXPECT_NE(h0Line.find("*   0.0%"), std::string::npos) << h0Line;
    const std::string g1Line = text.substr(text.rfind('\n', g1) + 1, g1 - text.rfind('\n', g1));
    EXPECT_NE(g1Line.find("*  50.0%"), std::string::npos) << g1Line;
    EXPECT_NE(g1Line.find("    10.000"), std::string::npos) << "the base amount is printed negated";
}

TEST_F(AbverReport, AFailedWriteIsNoSuccess)
{
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full)
        GTEST_SKIP() << "no /dev/full";
    CAbverStat s = Balanced(-100, -100);
    EXPECT_EQ(s.WriteReport(full), -1);
    std::fclose(full);
}

TEST(AbverLogLine, DetailLevelAndMessageManagerDecide)
{
    struct Case {
        int level;
        int16_t mngr;
        const char* expected;
    };
    const Case cases[] = {
        {0, 5, "a; b"},  // consumers' messages at every level
        {1, 69, ""},     // others only above level 1
        {2, 69, "a; b"},
    };
    const int saved = gMsgDetailLevel;
    for (const Case& c : cases) {
        gAbverStat.Clear();
        gAbverStat.mMsgMngr = c.mngr;
        gMsgDetailLevel = c.level;
        AbverLogLine(3, "%s", "a");
        AbverLogLine(3, "%s", "b");
        EXPECT_STREQ(gAbverStat.mMsgLine, c.expected) << c.level << " " << c.mngr;
    }
    // A long line stays inside its 256 bytes.
    gAbverStat.Clear();
    gAbverStat.mMsgMngr = 5;
    for (int i = 0; i < 40; ++i)
        AbverLogLine(3, "%s", "0123456789");
    EXPECT_EQ(std::strlen(gAbverStat.mMsgLine), sizeof gAbverStat.mMsgLine - 1);
    gMsgDetailLevel = saved;
    gAbverStat.Clear();
}

TEST(MgparHeaderInFolder, FieldsByteOffsetsAndRefusals)
{
    zlxtest::ScratchDir dir;
    std::string name = "keep", folder = "keep";
    char flag = 'k';
    int number = -7;
    EXPECT_EQ(ReadMgparHeader(dir.path(), name, folder, flag, number), -1) << "no file";
    std::string header(96, ' ');
    header.replace(0, 6, "NETZ A");
    header.replace(39, 14, "/data/netze/n1");
    header.replace(79, 2, " 7");
    header[89] = 'G';
    dir.write("MGPAR.TXT", header);
    ASSERT_EQ(ReadMgparHeader(dir.path(), name, folder, flag, number), 0);
    EXPECT_EQ(name, "NETZ A");
    EXPECT_EQ(folder, "/data/netze/n1/");
    EXPECT_EQ(flag, 'G');
    EXPECT_EQ(number, 7);
    // A directory written with backslashes ends with "/" and no "\".
    header.replace(39, 40, std::string("C:\\NETZE\\") + std::string(31, ' '));
    dir.write("MGPAR.TXT", header);
    ASSERT_EQ(ReadMgparHeader(dir.path(), name, folder, flag, number), 0);
    EXPECT_EQ(folder, "C:/NETZE/");
    // 89 bytes do not hold the flag: refused, nothing changed.
    dir.write("MGPAR.TXT", header.substr(0, 89));
    EXPECT_EQ(ReadMgparHeader(dir.path(), name, folder, flag, number), -1);
    EXPECT_EQ(folder, "C:/NETZE/");
    EXPECT_EQ(flag, 'G');
}

} // namespace

// A cached text column holds the file's padded bytes; read through the
// cache it is the text the table itself gives: a data source of blanks is
// empty (and no unknown letter), a letter loses its padding.
TEST(AbverColumns, ACachedTextReadsAsTheTablesText)
{
    struct Case {
        const char* Cached;
        int Width;
        const char* Text;
    };
    const Case cases[] = {
        {"    ", 4, ""}, {"N   ", 4, "N"}, {"(N) ", 4, "(N)"}, {"Y\0  ", 4, "Y"}, {" H  ", 4, " H"}, {"HYJN", 4, "HYJN"},
    };
    for (const Case& c : cases) {
        char buffer[256] = "stale";
        EXPECT_STREQ(ReadTextCol(nullptr, 0, c.Cached, c.Width, buffer), c.Text) << '"' << c.Cached << '"';
    }
}
