// The results of houses and meters over a real network: houses take their
// supplying node, meters their house's node and pressure or their own
// supplying node (whatever their house index says), meters of another
// pressure zone and deleted ones are left alone, and a meter whose old
// assignment could not be renewed is listed in the balancing log. The
// tables are read back by python3-dbfread.
#include "SOURCE/calcrun/HouseMeterResults.h"
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVarsTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kMainNodeFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)";
constexpr const char* kConFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); XRECHTS N(12,3); YHOCH N(12,3); OFFSET N(10,3); ZOLVEXID C(24)";
constexpr const char* kHauFields =
    "KNOTENNAME C(20); KNONUM N(8,0); PRECH N(10,3); XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)";
constexpr const char* kMeterFields = "KNAM C(20); KNONUM N(8,0); PRECH N(10,3); HAUSINDEX N(8,0); PZONE C(10); "
                                     "XRECHTS N(12,3); YHOCH N(12,3); ZOLVEXID C(24)";
constexpr const char* kHousePipeFields = "ANFNAM C(20); ENDNAM C(20)";

using End = std::pair<uint16_t, int>;

// Meter rows: old node name and number, house index, zone.
std::string MeterRow(int n, const char* name, int no, int house, const char* zone)
{
    char row[160];
    std::snprintf(row, sizeof row, "('%s', %d, 0.0, %d, '%s', %d.0, 50.0, 'M%d')", name, no, house, zone, 10 * n, n);
    return row;
}

class HouseMeterResultsTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedVer = gOptnVer;
        gOptnVer.AssignByPressZone = 1;
        std::snprintf(gOptnVer.StndPressZone, sizeof gOptnVer.StndPressZone, "%s", "NORM");
    }
    void TearDown() override
    {
        gOptnVer = mSavedVer;
        ElementsFixture::TearDown();
    }

    // K1 - K2 with connection C1 at 20 %. House H1 hangs at C1, H2 at
    // nothing (old node OLD 7). Meters: M1 of house 1; M2 (index 0) at
    // K2; M3 (index -1) at C1; M4 (index 99) at K2; M5 of house 2 never
    // assigned; M6 without pipe, once at OLD 5; M7 of zone HIGH at K2;
    // M8 deleted, at K2.
    void Open()
    {
        const auto file = [](uint16_t m) { return gElementMngr->Get(m)->TableFileName("TEST"); };
        const std::vector<std::pair<End, End>> ends = {
            {{HAUMNGR, 1}, {PIPECONMNGR, 1}}, {{METERMNGR, 2}, {KNOMNGR, 2}}, {{METERMNGR, 3}, {PIPECONMNGR, 1}},
            {{KNOMNGR, 2}, {METERMNGR, 4}},   {{METERMNGR, 7}, {KNOMNGR, 2}}, {{METERMNGR, 8}, {KNOMNGR, 2}}};
        OpenNet('W', {"('K1', 0.0, 0.0, 'K1')", "('K2', 100.0, 0.0, 'K2')"}, {PipeRow("K1", "K2")},
                {{file(PIPECONMNGR), kConFields, {"(2, 1, 20.0, 0.0, 20.0, 'C1')"}},
                 {file(HAUMNGR), kHauFields,
                  {"('', 0, 3.5, 20.0, 30.0, 'H1')", "('OLD', 7, 0.0, 60.0, 30.0, 'H2')"}},
                 {file(METERMNGR), kMeterFields,
                  {MeterRow(1, "", 0, 1, "NORM"), MeterRow(2, "", 0, 0, "norm"), MeterRow(3, "", 0, -1, "NORM"),
                   MeterRow(4, "", 0, 99, "NORM"), MeterRow(5, "", 0, 2, "NORM"), MeterRow(6, "OLD", 5, 0, "NORM"),
                   MeterRow(7, "OLD", 5, 0, "HIGH"), MeterRow(8, "OLD", 5, 0, "NORM")}},
                 {file(HLEIMNGR), kHousePipeFields, std::vector<std::string>(ends.size(), "('', '')")}},
                kMainNodeFields);
        if (HasFatalFailure())
            return;
        SetView();
        ReReadObjects(PIPECONMNGR);
        CKyxObjArr* pipes = mNetz->Obj(HLEIMNGR);
        for (size_t i = 0; i < ends.size(); ++i) {
            auto* pipe = dynamic_cast<CStrObj*>(pipes->GetObj(int(i) + 1));
            ASSERT_NE(nullptr, pipe);
            ASSERT_EQ(0, pipe->mStart.SetKno(Obj(ends[i].first)));
            ASSERT_EQ(0, pipe->mEnd.SetKno(Obj(ends[i].second)));
        }
        mNetz->Obj(METERMNGR)->GetObj(8)->SetDeleted(1);
    }

    CMoveableObj* Obj(End e) { return dynamic_cast<CMoveableObj*>(mNetz->Obj(e.first)->GetObj(e.second)); }

    std::string Table(uint16_t mngr, const char* columns)
    {
        EXPECT_EQ(0, mNetz->Flush());
        const std::string script = std::string("import sys\nfrom dbfread import DBF\n"
                                               "for r in DBF(sys.argv[1], encoding='cp1252'):\n"
                                               "    print(*[repr(r[c]) for c in '") +
                                   columns + "'.split()])\n";
        std::string out;
        const std::string path = (mDir / gElementMngr->Get(mngr)->TableFileName("TEST")).string();
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, path}, out)) << out;
        return out;
    }

    // The text of the first file of that name below the scratch folder.
    std::string FindLog(const char* name)
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(mScratch.path()))
            if (entry.path().filename() == name)
                return zlxtest::ScratchDir::read(entry.path());
        return "";
    }

    OptnVer mSavedVer;
};

TEST_F(HouseMeterResultsTest, HousesAndMetersTakeTheirSupplyingNodes)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AssignHouseMeterResults();
    EXPECT_EQ("'K1' 1 3.5\n'OLD' 7 0.0\n", Table(HAUMNGR, "KNOTENNAME KNONUM PRECH"));
    EXPECT_EQ("'K1' 1 3.5\n"         // through its house
              "'K2' 2 0.0\n"         // index 0: its own node
              "'K1' 1 0.0\n"         // index -1: its own node, behind C1
              "'K2' 2 0.0\n"         // index beyond the houses
              "'' 0 0.0\n"           // never assigned, no node
              "'OLD' 5 0.0\n"        // keeps its old node, reported
              "'OLD' 5 0.0\n"        // other pressure zone
              "'OLD' 5 0.0\n",       // deleted
              Table(METERMNGR, "KNAM KNONUM PRECH"));
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(n <= 4, (mNetz->Obj(METERMNGR)->GetObj(n)->mState & HOUSEMETER_ASSIGNED) != 0) << n;
    char assigned[256];
    std::snprintf(assigned, sizeof assigned, GetStr1(1893), 4, mNetz->Obj(METERMNGR)->Name());
    const std::string trace = TraceText();
    EXPECT_NE(std::string::npos, trace.find(assigned)) << trace;
}

TEST_F(HouseMeterResultsTest, OnlyARenewalThatFailedIsLogged)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AssignHouseMeterResults();
    const std::string log = FindLog("Abver.log");
    const std::string frame = "\n" + std::string(42, '=') + "\n";
    ASSERT_NE(std::string::npos, log.find(frame)) << log;
    EXPECT_NE(log.find(frame), log.rfind(frame)) << "a frame before and after";
    CCoreGraficObj* m6 = mNetz->Obj(METERMNGR)->GetObj(6);
    char line[256];
    std::snprintf(line, sizeof line, GetStr1(3936), m6->TypeName(), 6);
    EXPECT_NE(std::string::npos, log.find(line)) << log;
    for (int n : {5, 7, 8}) {
        std::snprintf(line, sizeof line, GetStr1(3936), m6->TypeName(), n);
        EXPECT_EQ(std::string::npos, log.find(line)) << n << log;
    }
    std::snprintf(line, sizeof line, GetStr1(2620), 1);
    EXPECT_NE(std::string::npos, log.find(line)) << log;
    EXPECT_NE(std::string::npos, FindLog("Abver.err").find(line));
}

TEST_F(HouseMeterResultsTest, WithoutOldAssignmentsNothingIsLogged)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    gOptnVer.AssignByPressZone = 0;
    // The meter without a pipe loses its old node first.
    auto* m6 = dynamic_cast<CGraficObjwDB*>(mNetz->Obj(METERMNGR)->GetObj(6));
    CFldRef name("KNAM"), no("KNONUM");
    (void)m6->SetStr(name, "");
    (void)m6->SetLong(no, 0);
    ASSERT_EQ(0, m6->FlushRec());
    AssignHouseMeterResults();
    EXPECT_EQ("", FindLog("Abver.log"));
    // Without the zones the meter of zone HIGH takes K2.
    EXPECT_TRUE(mNetz->Obj(METERMNGR)->GetObj(7)->mState & HOUSEMETER_ASSIGNED);
}

} // namespace
