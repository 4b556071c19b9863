// The distribution tools over a network whose tables GDAL writes: the
// marks of the nodes that take no house connections with the node numbers
// of the place list, meters attached through their place, and the keys of
// all houses rebuilt at once; columns read back with python3-dbfread.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/loadprof/DistributionMarks.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/loadprof/MeterPlacing.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "tests/calcctl/AbverFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

class DistributionToolsTest : public AbverFixture {
protected:
    void SetUp() override
    {
        AbverFixture::SetUp();
        mSavedOptn = gOptnVer;
        mSavedPlaces = OrtsListe;
        OrtsListe = &mPlaces;
        gBatchMode = 0;
        gUnattendedRun = 0;
        (void)kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        OrtsListe = mSavedPlaces;
        gOptnVer = mSavedOptn;
        AbverFixture::TearDown();
    }

    void Place(const char* place, const char* node, int32_t number = 0)
    {
        OrtsEntry e{};
        std::snprintf(e.Ort, sizeof e.Ort, "%s", place);
        std::snprintf(e.Kno, sizeof e.Kno, "%s", node);
        e.KnoNo = number;
        ASSERT_EQ(0, mPlaces.AppendData(&e, 1));
    }

    bool Marked(uint16_t mngr, int n)
    {
        return (mNetz->Obj(mngr)->GetObj(n)->mState & OBJSTATE_DISTRIBMARK) != 0;
    }

    // The lines of the kit's log that show or ask Text.
    int Shown(const std::string& text)
    {
        int n = 0;
        for (const std::string& line : kit::TakeQuestionLog())
            if (line.find(text) != std::string::npos)
                ++n;
        return n;
    }

    COrtsListe mPlaces{"Orte"};
    COrtsListe* mSavedPlaces = nullptr;
    OptnVer mSavedOptn;
};

// Eight nodes: K1-K2 a transport pipe, K2-K3 an ordinary one, a regulator
// K3-K4, a heat exchanger K5-K6 (only its end node is marked), K7 fixed in
// pressure, K8 alone and marked from an earlier run.
TEST_F(DistributionToolsTest, NodesThatTakeNoHouseConnectionAreMarkedAndPlacesFindTheirNodes)
{
    Net();
    std::vector<std::vector<std::string>> nodes;
    for (int i = 1; i <= 8; ++i)
        nodes.push_back({"K" + std::to_string(i), std::to_string(100 * i), "50", i == 7 ? "!" : ""});
    Table(KNOMNGR, {"KNAM:C:20", "XRECHTS:N:12:3", "YHOCH:N:12:3", "DSTATUS:C:1"}, nodes);
    const std::vector<std::string> link = {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24"};
    std::vector<std::string> pipe = link;
    pipe.insert(pipe.end(), {"RORL:N:10:2", "DM:N:8:1"});
    Table(LEIMNGR, pipe, {{"K1", "K2", "1", "2", "ZS1", "10", "100"}, {"K2", "K3", "2", "3", "ZS2", "10", "100"}});
    Table(REGMNGR, link, {{"K3", "K4", "3", "4", "R1"}});
    Table(WAEMNGR, link, {{"K5", "K6", "5", "6", "W1"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, LEIMNGR, REGMNGR, WAEMNGR}));
    mNetz->Obj(LEIMNGR)->GetObj(1)->mLayerWord |= LAYER_TRANSP;
    mNetz->Obj(KNOMNGR)->GetObj(8)->mState |= OBJSTATE_DISTRIBMARK;
    Place("Mitte", "k5", 99);
    Place("Feld", "K9", 7);

    ASSERT_EQ(0, PrepareDistributionMarks());
    const bool expected[] = {true, true, true, true, false, true, true, false};
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(expected[n - 1], Marked(KNOMNGR, n)) << "K" << n;
    EXPECT_EQ(5, mPlaces.Entry(0)->KnoNo) << "the node's name without regard to case";
    EXPECT_EQ(0, mPlaces.Entry(1)->KnoNo) << "a place whose node does not exist loses its old number";
    char note[256];
    std::snprintf(note, sizeof note, GetStr1(2778), 1);
    EXPECT_EQ(1, Shown(note));
}

// The place list attaches a meter to the node it names: KNAM, KNONUM and
// ABSTAND -1 are written; a meter without place or with an unknown one is
// left as it was.
TEST_F(DistributionToolsTest, AMeterTakesTheNodeOfItsPlace)
{
    Net();
    Table(METERMNGR,
          {"ORT:C:20", "KNAM:C:20", "KNONUM:I:8", "ABSTAND:N:8:1", "XRECHTS:N:12:3", "YHOCH:N:12:3",
           "ZOLVEXID:C:24"},
          {{"mitte ", "", "0", "5", "1", "1", "M1"},
           {"", "K1", "1", "5", "2", "2", "M2"},
           {"Dorf", "K1", "1", "5", "3", "3", "M3"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    Place("Mitte", "K3");
    Place("Feld", "K2");
    ASSERT_EQ(0, PrepareDistributionMarks()) << "fills the places' node numbers";
    struct Case {
        int meter, result;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {1, 1, {"mitte", "K3", "3", "-1.0"}},
        {2, 0, {"", "K1", "1", "5.0"}},
        {3, 0, {"Dorf", "K1", "1", "5.0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, AssignMeterByPlace(c.meter)) << c.meter;
    const std::vector<std::string> recs = Records(METERMNGR);
    ASSERT_EQ(3u, recs.size());
    for (const Case& c : cases) {
        std::vector<std::string> fields;
        for (int i = 0; i < 4; ++i)
            fields.push_back(Field(recs[size_t(c.meter - 1)], i));
        EXPECT_EQ(c.fields, fields) << recs[size_t(c.meter - 1)];
    }
}

// Every house gets its key; a house without street number is counted and
// asked about, and the second answer is 1. The index holds key and record
// of each keyed house, two houses of one key both.
TEST_F(DistributionToolsTest, AllHouseKeysAreRebuiltAndHousesWithoutKeyAreAskedAbout)
{
    struct Run {
        int answer, result;
    };
    for (const Run& run : {Run{0, 0}, Run{1, 1}}) {
        SCOPED_TRACE(run.answer);
        TearDown();
        SetUp();
        gOptnVer.StraNoIsNum = 0;
        gOptnVer.HausNoIsNum = 0;
        gOptnVer.KeepExistingHausIDs = 0;
        gHouseKeyWarnings = 0;
        Net();
        Table(HAUMNGR,
              {"STRANUM:C:10", "HAUSNUM:C:10", "HAUSNOZUS:C:4", "XRECHTS:N:12:3", "YHOCH:N:12:3", "ZOLVEXID:C:24",
               "HAUSID:C:24"},
              {{"17", "5b", "", "1", "1", "H1", "alt"},
               {"", "3", "", "2", "2", "H2", "alt"},
               {" 17 ", "5", "b", "3", "3", "H3", ""},
               {"4", "12", "", "4", "4", "H4", ""}});
        ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR, HAUMNGR}));
        kit::PushScriptedAnswer(run.answer);
        std::multimap<std::string, int32_t> index;
        EXPECT_EQ(run.result, UpdateAllHouseKeys(index));
        const std::multimap<std::string, int32_t> expected = {{"17|5B", 0}, {"17|5B", 2}, {"4|12", 3}};
        EXPECT_EQ(expected, index);
        const std::vector<std::string> recs = Records(HAUMNGR);
        ASSERT_EQ(4u, recs.size());
        const char* keys[] = {"17|5B", "alt", "17|5B", "4|12"};
        // The key is the last column; it holds the separator itself.
        for (size_t i = 0; i < 4; ++i) {
            size_t at = 0;
            for (int k = 0; k < 6; ++k)
                at = recs[i].find('|', at) + 1;
            EXPECT_EQ(keys[i], recs[i].substr(at)) << recs[i];
        }
        char question[256];
        std::snprintf(question, sizeof question, GetStr1(2775), 1, mNetz->Obj(HAUMNGR)->Name());
        EXPECT_EQ(1, Shown(question));
    }
}

} // namespace
