// The consumption areas over tables GDAL wrote: the areas of a load case,
// the factors between the balancing's passes written into the area table
// (read back with python3-dbfread), the sums and the scaling of the
// consumers of an area, the question for an unknown area, the weather of
// an area and the area index with its columns by name or by position.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/loadprof/ConsumptionAreaRun.h"
#include "SOURCE/loadprof/ConsumptionAreas.h"
#include "SOURCE/loadprof/LoadProfileEval.h"
#include "SOURCE/loadprof/LoadProfileServices.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "tests/calcctl/AbverFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string_view>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kAreas = 61;

// The columns of the area table in the order the program writes them.
const std::vector<std::string> kAreaSpecs = {"NETZ:C:10",       "ZONE:C:10",      "GEBIET:C:20",     "LASTFALL:C:20",
                                             "MENGE:N:12:3",    "ANTEIL:N:12:3",  "FAKTOR:N:12:6",   "TEMP:N:6:1",
                                             "WINDKLASSE:N:2:0", "BUNDESLAND:C:4", "MENGSONDER:N:12:3", "NAME:C:30"};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

class ConsumptionAreaTest : public AbverFixture {
protected:
    void SetUp() override
    {
        AbverFixture::SetUp();
        ClearLoadCaseList();
        (void)kit::TakeQuestionLog();
        mSavedBatch = gBatchMode;
        mSavedUnattended = gUnattendedRun;
        gBatchMode = 0;
        gUnattendedRun = 0;
    }
    void TearDown() override
    {
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        ClearLoadCaseList();
        AbverFixture::TearDown();
    }

    // Areas rows: name, load case, amount, temperature, wind class, state,
    // description (the other columns empty).
    struct Row {
        std::string area, loadCase, amount, temp, wind, state, name;
    };
    void Areas(const std::vector<Row>& rows)
    {
        std::vector<std::vector<std::string>> values;
        for (const Row& r : rows)
            values.push_back({"Netz", "", r.area, r.loadCase, r.amount, "", "", r.temp, r.wind, r.state, "", r.name});
        Table(kAreas, kAreaSpecs, values);
    }

    // The network: three nodes, one consumer per GEBIET text given.
    void Consumers(const std::vector<std::string>& areas)
    {
        Net();
        std::vector<std::vector<std::string>> rows;
        for (size_t i = 0; i < areas.size(); ++i)
            rows.push_back({"K1", "1", "V" + std::to_string(i + 1), "1", "100", "50", areas[i]});
        Table(ABNMNGR,
              {"KNAM:C:20", "KNONUM:I:8", "ZOLVEXID:C:24", "VERBRAUCH:N:12:3", "XRECHTS:N:12:3", "YHOCH:N:12:3",
               "GEBIET:C:20"},
              rows);
    }

    // The area table's file replaced by bytes that are no table.
    void Spoil(std::string_view bytes)
    {
        (void)mScratch.write(TablePath(kAreas).lexically_relative(mScratch.path()).string(), bytes);
    }

    std::vector<double> Column(const std::string& name)
    {
        std::vector<double> values;
        for (const std::string& v : zlxtest::DbfColumnRepr(TablePath(kAreas), name))
            values.push_back(v == "None" ? NAN : std::strtod(v.c_str(), nullptr));
        return values;
    }

    // The network opened with the managers' objects; what the opening said
    // is dropped.
    void Open(std::initializer_list<uint16_t> mngrs)
    {
        ASSERT_NO_FATAL_FAILURE(OpenAndLoad(mngrs));
        (void)kit::TakeQuestionLog();
    }

    int mSavedBatch = 0;
    int mSavedUnattended = 0;
};

TEST_F(ConsumptionAreaTest, TheAreasOfALoadCaseAreItsRowsWithTheFirstRowOfANameWinning)
{
    Net();
    Areas({{"Nord", "Winter", "100", "", "3", "BY ", "Nördlich"},
           {"Sued", "Sommer", "50", "12.5", "0", "HE", "Süd"},
           {"Sued", "WINTER", "70", "-4.5", "2", "", "Süd"},
           {"Nord", "Winter", "999", "1", "1", "NW", "zweite Zeile"}});
    ASSERT_NO_FATAL_FAILURE(Open({KNOMNGR}));
    CLoadProfileEval ctx('W', nullptr, "winter");
    ASSERT_EQ(0, ctx.SetLoadCase(nullptr));
    ASSERT_EQ(2u, ctx.mAreas.size());
    const ConsumptionAreaRec& nord = ctx.mAreas.at("Nord");
    EXPECT_EQ(100.0, nord.amount);
    EXPECT_EQ(kNoAreaTemperature, nord.temperature) << "a blank TEMP";
    EXPECT_EQ(3, nord.windClass);
    EXPECT_STREQ("BY", nord.state);
    EXPECT_EQ(0, nord.recNo);
    EXPECT_EQ(0.0, nord.normalSum);
    const ConsumptionAreaRec& sued = ctx.mAreas.at("Sued");
    EXPECT_EQ(70.0, sued.amount) << "the load case is compared without case";
    EXPECT_FLOAT_EQ(-4.5f, sued.temperature);
    EXPECT_EQ(2, sued.recNo);

    // The same load case keeps the areas and their sums; another reloads.
    ctx.mAreas.at("Nord").normalSum = 5;
    EXPECT_EQ(0, ctx.SetLoadCase("WINTER"));
    EXPECT_EQ(5.0, ctx.mAreas.at("Nord").normalSum);
    EXPECT_EQ(0, ctx.SetLoadCase("Sommer"));
    ASSERT_EQ(1u, ctx.mAreas.size());
    EXPECT_EQ(50.0, ctx.mAreas.at("Sued").amount);
    EXPECT_STREQ("Sommer", ctx.LoadCase());
    // A blank load case has no areas.
    EXPECT_EQ(0, ctx.SetLoadCase(""));
    EXPECT_TRUE(ctx.mAreas.empty());
}

TEST_F(ConsumptionAreaTest, AnAreaTableThatCannotBeOpenedIsReportedWith2105)
{
    Net();
    ASSERT_NO_FATAL_FAILURE(Open({KNOMNGR}));
    // Without a table there is nothing to read and nothing to say.
    CLoadProfileEval ctx('W', nullptr, "Winter");
    EXPECT_EQ(0, ctx.SetLoadCase(nullptr));
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    Spoil("no table");
    CLoadProfileEval broken('W', nullptr, "Winter");
    EXPECT_EQ(24, broken.SetLoadCase(nullptr));
    const std::string shown = Joined(kit::TakeQuestionLog());
    EXPECT_NE(std::string::npos, shown.find(TablePath(kAreas).filename().string())) << shown;
    const std::string text = GetStr1(2105);
    EXPECT_NE(std::string::npos, shown.find(text.substr(0, text.find('"')))) << shown;
}

// factor = (amount - special) / normal; 1 without a target or without
// scalable consumption; negative below the special consumptions.
TEST_F(ConsumptionAreaTest, TheFactorOfAnArea)
{
    const struct {
        double amount, normal, special, factor;
    } cases[] = {
        {100, 40, 20, 2.0}, {-1, 40, 20, 1.0}, {100, 0, 20, 1.0}, {10, 40, 30, -0.5}, {0, 40, 0, 0.0},
    };
    for (const auto& c : cases) {
        ConsumptionAreaRec area;
        area.amount = c.amount;
        area.normalSum = c.normal;
        area.specialSum = c.special;
        EXPECT_DOUBLE_EQ(c.factor, AreaFactor(area)) << c.amount << " " << c.normal << " " << c.special;
    }
}

TEST_F(ConsumptionAreaTest, TheFactorsAndSumsAreWrittenIntoTheRowsOfTheirAreas)
{
    Net();
    Areas({{"Nord", "Winter", "100", "", "", "", ""},
           {"Mitte", "Sommer", "80", "", "", "", ""},
           {"Sued", "Winter", "10", "", "", "", ""},
           {"West", "Winter", "-1", "", "", "", ""}});
    ASSERT_NO_FATAL_FAILURE(Open({KNOMNGR}));
    CLoadProfileEval ctx('W', nullptr, "Winter");
    ASSERT_EQ(0, ctx.SetLoadCase(nullptr));
    ASSERT_EQ(3u, ctx.mAreas.size());
    ctx.mAreas.at("Nord").normalSum = 40;
    ctx.mAreas.at("Nord").specialSum = 20;
    ctx.mAreas.at("Sued").normalSum = 40;
    ctx.mAreas.at("Sued").specialSum = 30;
    ctx.mAreas.at("West").normalSum = 7;
    EXPECT_EQ(0, WriteAreaFactors(ctx.mAreas));
    EXPECT_DOUBLE_EQ(2.0, ctx.mAreas.at("Nord").factor);
    EXPECT_DOUBLE_EQ(-0.5, ctx.mAreas.at("Sued").factor) << "written as computed";
    EXPECT_DOUBLE_EQ(1.0, ctx.mAreas.at("West").factor);

    const std::vector<double> share = Column("ANTEIL");
    const std::vector<double> factor = Column("FAKTOR");
    const std::vector<double> special = Column("MENGSONDER");
    ASSERT_EQ(4u, factor.size());
    EXPECT_EQ((std::vector<double>{40, 40, 7}), (std::vector<double>{share[0], share[2], share[3]}));
    EXPECT_EQ((std::vector<double>{2.0, -0.5, 1.0}), (std::vector<double>{factor[0], factor[2], factor[3]}));
    EXPECT_EQ((std::vector<double>{20, 30, 0}), (std::vector<double>{special[0], special[2], special[3]}));
    EXPECT_TRUE(std::isnan(factor[1]) && std::isnan(share[1])) << "the row of another load case stays";
}

// The factors hold for pass 2 even when the table cannot take them; the
// user is told.
TEST_F(ConsumptionAreaTest, AFactorTableThatCannotBeOpenedKeepsTheComputedFactors)
{
    Net();
    Areas({{"Nord", "Winter", "100", "", "", "", ""}});
    ASSERT_NO_FATAL_FAILURE(Open({KNOMNGR}));
    CLoadProfileEval ctx('W', nullptr, "Winter");
    ASSERT_EQ(0, ctx.SetLoadCase(nullptr));
    ctx.mAreas.at("Nord").normalSum = 50;
    Spoil("no table any more");
    EXPECT_EQ(0, WriteAreaFactors(ctx.mAreas));
    EXPECT_DOUBLE_EQ(2.0, ctx.mAreas.at("Nord").factor);
    const std::string shown = Joined(kit::TakeQuestionLog());
    EXPECT_NE(std::string::npos, shown.find(TablePath(kAreas).filename().string())) << shown;
    EXPECT_EQ("no table any more", zlxtest::ScratchDir::read(TablePath(kAreas)));
}

// Pass 1 sums the consumers by area (a special consumer apart), pass 2
// scales the others by the area's factor; an empty GEBIET is left alone
// without a question, an unknown area is asked about.
TEST_F(ConsumptionAreaTest, ConsumersAreSummedAndScaledByTheirArea)
{
    Consumers({"Nord", "Nord", "", "Nord"});
    Areas({{"Nord", "Winter", "100", "", "", "", ""}});
    ASSERT_NO_FATAL_FAILURE(Open({KNOMNGR, ABNMNGR}));
    Obj(ABNMNGR, 4)->mLayerWord |= LAYER_SONDERABN;
    CLoadProfileEval ctx('W', nullptr, "Winter");
    ASSERT_EQ(0, ctx.SetLoadCase(nullptr));
    int dontAsk = 0;
    const double pass1[] = {30, 10, 99, 20};
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(0, AddToAreaSum(Obj(ABNMNGR, n), ctx.mAreas, pass1[n - 1], &dontAsk)) << n;
    const ConsumptionAreaRec& nord = ctx.mAreas.at("Nord");
    EXPECT_EQ(40.0, nord.normalSum);
    EXPECT_EQ(20.0, nord.specialSum);
    ASSERT_EQ(0, WriteAreaFactors(ctx.mAreas));
    EXPECT_DOUBLE_EQ(2.0, nord.factor);
    const double expected[] = {60, 20, 99, 20};
    double inNord = 0;
    for (int n = 1; n <= 4; ++n) {
        double value = pass1[n - 1];
        EXPECT_EQ(0, ScaleByAreaFactor(Obj(ABNMNGR, n), ctx.mAreas, &value, &dontAsk)) << n;
        EXPECT_DOUBLE_EQ(expected[n - 1], value) << n;
        inNord += n == 3 ? 0 : value;
    }
    EXPECT_DOUBLE_EQ(nord.amount, inNord) << "the area's consumers add up to its amount";
    EXPECT_TRUE(Joined(kit::TakeQuestionLog()).empty()) << "nothing was asked";
}

TEST_F(ConsumptionAreaTest, AnUnknownAreaIsAskedAboutAndCancelEndsThePass)
{
    Consumers({"Ost"});
    Areas({{"Nord", "Winter", "100", "", "", "", ""}});
    ASSERT_NO_FATAL_FAILURE(Open({KNOMNGR, ABNMNGR}));
    CLoadProfileEval ctx('W', nullptr, "Winter");
    ASSERT_EQ(0, ctx.SetLoadCase(nullptr));
    int dontAsk = 0;
    kit::PushScriptedAnswer(0); // go on: the consumer is skipped
    EXPECT_EQ(0, AddToAreaSum(Obj(ABNMNGR, 1), ctx.mAreas, 5, &dontAsk));
    EXPECT_EQ(0.0, ctx.mAreas.at("Nord").normalSum);
    const std::string asked = Joined(kit::TakeQuestionLog());
    EXPECT_NE(std::string::npos, asked.find("Ost")) << asked;
    kit::PushScriptedAnswer(1); // cancel
    double value = 5;
    EXPECT_EQ(-1, ScaleByAreaFactor(Obj(ABNMNGR, 1), ctx.mAreas, &value, &dontAsk));
    EXPECT_EQ(5.0, value);
    kit::ClearScriptedAnswers();
}

TEST_F(ConsumptionAreaTest, TheWeatherOfAnAreaReplacesOnlyWhatTheAreaHas)
{
    Consumers({"Nord", "Sued", ""});
    Areas({{"Nord", "Winter", "100", "", "4", "BY", ""}, {"Sued", "Winter", "100", "7.5", "0", "", ""}});
    ASSERT_NO_FATAL_FAILURE(Open({KNOMNGR, ABNMNGR}));
    CLoadProfileEval ctx('W', nullptr, "Winter");
    ASSERT_EQ(0, ctx.SetLoadCase(nullptr));
    const struct {
        int consumer;
        float temp;
        int wind;
        const char* state;
    } cases[] = {{1, 15.0f, 4, "BY"}, {2, 7.5f, 2, "NW"}, {3, 15.0f, 2, "NW"}};
    for (const auto& c : cases) {
        float temp = 15.0f;
        int wind = 2;
        char state[32] = "NW";
        int dontAsk = 0;
        EXPECT_EQ(0, GetAreaWeather(ctx.mAreas, Obj(ABNMNGR, c.consumer), &temp, &wind, state, &dontAsk));
        EXPECT_EQ(c.temp, temp) << c.consumer;
        EXPECT_EQ(c.wind, wind) << c.consumer;
        EXPECT_STREQ(c.state, state) << c.consumer;
    }
    // Without the run's areas the index gives wind class and state, never
    // a temperature.
    ASSERT_EQ(0, ReadConsumptionAreas());
    CConsumptionAreaMap none;
    float temp = 15.0f;
    int wind = 2;
    char state[32] = "NW";
    EXPECT_EQ(0, GetAreaWeather(none, Obj(ABNMNGR, 1), &temp, &wind, state, nullptr));
    EXPECT_EQ(15.0f, temp);
    EXPECT_EQ(4, wind);
    EXPECT_STREQ("BY", state);
}

// The index finds its columns by name; a table without the names holds
// them at fixed places: area 1, load case 2, wind class 9, state 10.
TEST_F(ConsumptionAreaTest, TheAreaIndexReadsNamedColumnsOrFixedPlaces)
{
    Net();
    ASSERT_NO_FATAL_FAILURE(Open({KNOMNGR}));
    const struct {
        int columns;
        const char* state;
        const char* wind;
    } cases[] = {{12, "BY", "3"}, {10, "BY", "3"}, {9, "", "3"}, {8, "", ""}};
    for (const auto& c : cases) {
        std::vector<std::string> specs;
        std::vector<std::string> row;
        for (int i = 1; i <= c.columns; ++i) {
            specs.push_back("COL" + std::to_string(i) + (i == 9 ? ":N:2:0" : ":C:10"));
            row.push_back(i == 1 ? "Nord" : i == 2 ? "Winter" : i == 9 ? "3" : i == 10 ? "BY" : "x");
        }
        std::vector<std::string> other(row.size());
        other[0] = "Sued";
        other[1] = "Sommer";
        Table(kAreas, specs, {row, other});
        ASSERT_EQ(0, ReadConsumptionAreas()) << c.columns;
        EXPECT_EQ((std::set<std::string>{"Sommer", "Winter"}), LoadCaseList()) << c.columns;
        char state[32] = "";
        char wind[12] = "";
        EXPECT_EQ(1, LookupAreaInfo("Nord", state, wind)) << c.columns;
        EXPECT_STREQ(c.state, state) << c.columns;
        EXPECT_STREQ(c.wind, wind) << c.columns;
        EXPECT_EQ(0, LookupAreaInfo("Ost", state, wind));
    }
    // By name wherever the columns stand.
    Areas({{"Nord", "Winter", "100", "", "5", "HE", ""}});
    ASSERT_EQ(0, ReadConsumptionAreas());
    char state[32] = "";
    char wind[12] = "";
    EXPECT_EQ(1, LookupAreaInfo("Nord", state, wind));
    EXPECT_STREQ("HE", state);
    EXPECT_STREQ("5", wind);
    // A table that cannot be opened keeps the index.
    Spoil("no table");
    EXPECT_EQ(-1, ReadConsumptionAreas());
    EXPECT_EQ(1, LookupAreaInfo("Nord", nullptr, nullptr));
}

} // namespace
