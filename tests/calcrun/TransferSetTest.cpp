// Transfer sets on a real network whose pipe table GDAL wrote (the column
// names with markers set in its header afterwards): the targets found,
// the sums, maxima, minima and switched-on times after steps, against
// Python's arithmetic for the hours.minutes sums.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/calcrun/MatchesLayer.h"
#include "SOURCE/calcrun/TransferSet.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "tests/calcctl/CalcNetFixture.h"

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(TransferMarkers, OnlyAMarkerThatEndsTheNameMakesATarget)
{
    struct Case {
        const char* name;
        bool target;
        TransferMode mode;
        size_t baseLen;
    };
    const Case cases[] = {
        {"Q++", true, TransferMode::Sum, 1},     {"P<=", true, TransferMode::Max, 1},
        {"P>=", true, TransferMode::Min, 1},     {"P1:HM", true, TransferMode::OnTime, 2},
        {"A++B++", false, TransferMode::Sum, 0}, {"Q++X", false, TransferMode::Sum, 0},
        {"Q+", false, TransferMode::Sum, 0},     {"++", true, TransferMode::Sum, 0},
        {"FLUSS", false, TransferMode::Sum, 0},  {"T:HMX", false, TransferMode::Sum, 0},
    };
    for (const Case& c : cases) {
        TransferMode mode = TransferMode::Sum;
        size_t len = 99;
        EXPECT_EQ(c.target ? 1 : 0, TransferTargetMode(c.name, &mode, &len)) << c.name;
        if (c.target) {
            EXPECT_EQ(c.mode, mode) << c.name;
            EXPECT_EQ(c.baseLen, len) << c.name;
        }
    }
}

// hours.minutes plus a step in hours, against Python's timedelta: steps
// below, at and above one hour, sums across the hour.
TEST(TransferMarkers, HoursMinutesSumsMatchPython)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const std::vector<std::pair<double, double>> cases = {
        {0, 0.25}, {0.15, 0.25}, {0.45, 0.25}, {0.50, 0.5}, {1.30, 1.0}, {0, 1.5}, {2.45, 1.5}, {0.59, 1.0 / 60},
        {10.00, 24}, {0.30, 0.75}};
    std::string args;
    for (const auto& [t, h] : cases)
        args += std::to_string(t) + " " + std::to_string(h) + " ";
    const char* script = R"(
import sys
from datetime import timedelta
v = [float(x) for x in sys.argv[1:]]
for t, h in zip(v[0::2], v[1::2]):
    whole = int(t)
    start = timedelta(hours=whole, minutes=round((t - whole) * 100))
    m = int((start + timedelta(hours=h)).total_seconds() // 60 + 0.5)
    print('%.2f' % (m // 60 + (m % 60) / 100))
)";
    std::vector<std::string> argv = {zlxtest::kPython, "-c", script};
    for (const auto& [t, h] : cases) {
        argv.push_back(std::to_string(t));
        argv.push_back(std::to_string(h));
    }
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
    std::istringstream lines(out);
    for (const auto& [t, h] : cases) {
        std::string expected;
        std::getline(lines, expected);
        char got[32];
        std::snprintf(got, sizeof got, "%.2f", AddHoursMinutes(t, h));
        EXPECT_EQ(expected, got) << t << " + " << h << " h";
    }
}

class TransferSetTest : public CalcNetFixture {
protected:
    void TearDown() override
    {
        ClearTransferSet();
        CalcNetFixture::TearDown();
    }

    // The pipe table with the given columns (names as GDAL may write them),
    // then each renamed in the file's header as `names` says; a name
    // mapped with a leading "L:" becomes a logical column.
    void Pipes(const std::vector<std::string>& specs, const std::vector<std::vector<std::string>>& rows,
               const std::map<std::string, std::string>& names)
    {
        std::vector<std::string> all = {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24"};
        all.insert(all.end(), specs.begin(), specs.end());
        std::vector<std::vector<std::string>> full;
        for (size_t i = 0; i < rows.size(); ++i) {
            std::vector<std::string> row = {"K" + std::to_string(i + 1), "K" + std::to_string(i + 2),
                                            std::to_string(i + 1), std::to_string(i + 2),
                                            "ZS" + std::to_string(i + 1)};
            row.insert(row.end(), rows[i].begin(), rows[i].end());
            full.push_back(row);
        }
        Table(LEIMNGR, all, full);
        Rename(mDir / gElementMngr->Get(LEIMNGR)->TableFileName("TEST"), names);
    }

    static void Rename(const std::filesystem::path& path, const std::map<std::string, std::string>& names)
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(f.good()) << path;
        for (std::streamoff at = 32;; at += 32) {
            char desc[32];
            f.seekg(at);
            if (!f.read(desc, 32) || desc[0] == '\r')
                break;
            const auto it = names.find(std::string(desc, strnlen(desc, 11)));
            if (it == names.end())
                continue;
            std::string name = it->second;
            if (name.rfind("L:", 0) == 0) {
                name = name.substr(2);
                desc[11] = 'L';
            }
            std::memset(desc, 0, 11);
            std::memcpy(desc, name.data(), name.size());
            f.seekp(at);
            ASSERT_TRUE(f.write(desc, 32)) << path;
        }
        ASSERT_TRUE(f.good());
    }

    CKyxDbObj* DB() { return mNetz->Obj(LEIMNGR)->DB(); }

    void Put(const char* field, int32_t rec, double value)
    {
        CFldRef ref(field);
        const int16_t no = DB()->CheckFldRef(ref);
        ASSERT_GT(no, 0) << field;
        (void)DB()->ReadRec(rec);
        DB()->PutDouble(no, value);
        ASSERT_GE(DB()->Flush(), 0);
    }
    void PutText(const char* field, int32_t rec, const char* text)
    {
        CFldRef ref(field);
        const int16_t no = DB()->CheckFldRef(ref);
        ASSERT_GT(no, 0) << field;
        (void)DB()->ReadRec(rec);
        DB()->PutText(no, text);
        ASSERT_GE(DB()->Flush(), 0);
    }
    double Get(const char* field, int32_t rec)
    {
        CFldRef ref(field);
        const int16_t no = DB()->CheckFldRef(ref);
        EXPECT_GT(no, 0) << field;
        (void)DB()->ReadRec(rec);
        return DB()->GetDouble(no);
    }
    std::vector<std::string> Targets(uint16_t type)
    {
        std::vector<std::string> names;
        for (const CTransferEntry& e : gTransferSet[type])
            names.push_back(std::string(e.target.Name()) + "<-" + e.source.Name() + "#" +
                            std::to_string(int(e.mode)));
        return names;
    }
};

// Q++ sums Q times the step's hours, P>= of a positive pressure stays 0,
// P<= keeps the largest, P1:HM counts the switched-on time as
// hours.minutes; A++B++ is no target and a zero step changes nothing.
TEST_F(TransferSetTest, StepsCollectSumsExtremesAndSwitchedOnTime)
{
    Network(3);
    Pipes({"Q:N:10:2", "QPP:N:12:4", "P:N:10:2", "PGE:N:10:2", "PLE:N:10:2", "P1:C:1", "P1HM:N:8:2", "ABPP:N:8:2"},
          {{"1", "5", "3", "9", "", "T", "", "7"}, {"2", "", "4", "", "", "F", "", ""}},
          {{"QPP", "Q++"}, {"PGE", "P>="}, {"PLE", "P<="}, {"P1", "L:P1"}, {"P1HM", "P1:HM"}, {"ABPP", "A++B++"}});
    Open();
    ASSERT_EQ(0, BuildTransferSet());
    const std::vector<std::string> expected = {"Q++<-Q#0", "P>=<-P#2", "P<=<-P#1", "P1:HM<-P1#3"};
    EXPECT_EQ(expected, Targets(LEIMNGR));
    // Built means cleared: the 5 and 9 stored in the file are gone.
    EXPECT_EQ(0, Get("Q++", 0));
    EXPECT_EQ(0, Get("P>=", 0));
    EXPECT_EQ(7, Get("A++B++", 0));

    Put("Q", 0, 10);
    ASSERT_EQ(0, ApplyTransferSet(0));
    EXPECT_EQ(0, Get("Q++", 0));
    ASSERT_EQ(0, ApplyTransferSet(1));
    Put("Q", 0, 20);
    Put("P", 0, 8);
    ASSERT_EQ(0, ApplyTransferSet(1));
    EXPECT_DOUBLE_EQ(30, Get("Q++", 0));
    EXPECT_DOUBLE_EQ(4, Get("Q++", 1));
    EXPECT_EQ(0, Get("P>=", 0));
    EXPECT_DOUBLE_EQ(8, Get("P<=", 0));
    EXPECT_DOUBLE_EQ(4, Get("P<=", 1));

    ClearTransferSet();
    ASSERT_EQ(0, BuildTransferSet());
    ASSERT_EQ(0, ApplyTransferSet(0.25));
    ASSERT_EQ(0, ApplyTransferSet(0.25));
    // The column has decimals, so its values are held as single floats.
    EXPECT_FLOAT_EQ(0.30f, float(Get("P1:HM", 0)));
    EXPECT_EQ(0, Get("P1:HM", 1)) << "P1 is false in the second pipe";
    // A step of an hour and a half adds 1:30, not 1:50.
    ASSERT_EQ(0, ApplyTransferSet(1.5));
    EXPECT_FLOAT_EQ(2.00f, float(Get("P1:HM", 0)));
    ASSERT_EQ(0, ApplyTransferSet(-1));
    EXPECT_EQ(0, Get("Q++", 0));
    EXPECT_EQ(0, Get("P1:HM", 0));
}

// A target without source traces the line and leaves the later targets of
// its table unbuilt; the targets before it stay.
TEST_F(TransferSetTest, TargetWithoutSourceEndsItsTable)
{
    OpenTraceFile();
    Network(3);
    Pipes({"Q:N:10:2", "QPP:N:12:4", "XLE:N:10:2", "QLE:N:10:2"}, {{"1", "", "", ""}, {"2", "", "", ""}},
          {{"QPP", "Q++"}, {"XLE", "X<="}, {"QLE", "Q<="}});
    Open();
    ASSERT_EQ(0, BuildTransferSet());
    EXPECT_EQ(std::vector<std::string>{"Q++<-Q#0"}, Targets(LEIMNGR));
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("TransferSet.cpp"), std::string::npos) << trace;
    EXPECT_NE(trace.find(": No Fld found like \"X\""), std::string::npos) << trace;
}

// A target that vanished from the table after the set was built is
// passed over; the other entries go on.
TEST_F(TransferSetTest, VanishedTargetIsSkipped)
{
    Network(3);
    Pipes({"Q:N:10:2", "QPP:N:12:4", "QLE:N:10:2"}, {{"3", "", ""}, {"2", "", ""}}, {{"QPP", "Q++"}, {"QLE", "Q<="}});
    Open();
    ASSERT_EQ(0, BuildTransferSet());
    ASSERT_EQ(2u, gTransferSet[LEIMNGR].size());
    gTransferSet[LEIMNGR][0].target = CFldRef("GONE++", 7);
    ASSERT_EQ(0, ApplyTransferSet(2));
    EXPECT_EQ(0, Get("Q++", 0));
    EXPECT_DOUBLE_EQ(3, Get("Q<=", 0));
}

} // namespace

namespace {

// The layer matcher over the open network's project map: a chain of
// layers 20 -> 19 -> ... -> 8 -> 7 (each the child of the next), an
// object on the layer itself, on a descendant within ten levels, on the
// eleventh, and below a parent 0.
TEST_F(TransferSetTest, LayerMatcherWalksAtMostTenParents)
{
    Network(3);
    Open();
    CProjectMap& map = mNetz->Data()->ProjectMap();
    for (uint16_t id = 7; id <= 20; ++id)
        map.Add(id, ("L" + std::to_string(id)).c_str())->mParentID = id == 7 ? 0 : uint16_t(id - 1);
    map.Add(30, "Top")->mParentID = 0;
    CCoreGraficObj* obj = mNetz->Obj(KNOMNGR)->GetObj(1);
    ASSERT_NE(nullptr, obj);
    struct Case {
        uint16_t layer;
        int withSub;
        int match;
    };
    const Case cases[] = {
        {7, 0, 1}, {7, 1, 1}, {8, 0, 0}, {8, 1, 1}, {17, 1, 1}, {18, 1, 0}, {30, 1, 0}, {31, 1, 0},
    };
    for (const Case& c : cases) {
        obj->mLayerKey = c.layer;
        CMatchesLayer matcher(7, c.withSub);
        EXPECT_EQ(c.match, matcher.Matches(obj)) << "layer " << c.layer << " sub " << c.withSub;
    }
    // A parent 0 ends the walk even when the matcher's layer is 0.
    obj->mLayerKey = 30;
    CMatchesLayer none(0, 1);
    EXPECT_EQ(0, none.Matches(obj));
}

} // namespace
