// The averaging of the meters' consumptions onto the pipes of their
// streets over tables GDAL wrote: the static loads python3-dbfread reads
// back against python's own float32 arithmetic, the keys by street number
// and pressure zone, the streets and pipes that take nothing, and the keys
// kept from one batch run to the next.
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/WindowHooks.h"
#include "SOURCE/loadprof/MeterStrNums.h"
#include "SOURCE/loadprof/VerBraAverage.h"
#include "SOURCE/shell/MapiMail.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tools/StreetIndex.h"
#include "tests/calcctl/AbverFixture.h"
#include "tests/support/GdalTables.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

int NoPreparation(CLoadProfileEval&)
{
    return 0;
}

// The hourly value of a meter: VERBRAUCH is the withdrawal.
int HourlyValue(AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval&, int)
{
    const int16_t col = Cursor.DB()->FldNo("VERBRAUCH");
    Value.Base = col > 0 ? -Cursor.DB()->GetDouble(col) : 0.0;
    return 0;
}

int FailingValue(AbConsValue&, CAbPtr&, CLoadProfileEval&, int)
{
    return -1;
}

const AveragingSteps kSteps{NoPreparation, HourlyValue};

// The hour of the last evaluation.
int gSeenHour = -1;

struct Meter {
    std::string street, node, value, zone;
};
struct Pipe {
    std::string street, length, zone;
};

class PipeAveragingTest : public AbverFixture {
protected:
    void SetUp() override
    {
        AbverFixture::SetUp();
        mSavedOptn = gOptnVer;
        ReleaseVerBraCaches();
    }
    void TearDown() override
    {
        ReleaseVerBraCaches();
        gOptnVer = mSavedOptn;
        AbverFixture::TearDown();
    }

    void Streets(const std::vector<Meter>& meters, const std::vector<Pipe>& pipes,
                 const std::vector<std::string>& paramSpecs = {}, const std::vector<std::string>& paramValues = {})
    {
        Net(paramSpecs, paramValues);
        std::vector<std::vector<std::string>> rows;
        int i = 0;
        for (const Meter& m : meters) {
            ++i;
            rows.push_back({m.node, m.street, m.value, m.zone, "0", std::to_string(10 * i), "5", "M" + std::to_string(i)});
        }
        Table(METERMNGR,
              {"KNONUM:I:8", "STRANUM:C:10", "VERBRAUCH:N:12:3", "PZONE:C:10", "ZUFLUSS:N:12:4", "XRECHTS:N:12:3",
               "YHOCH:N:12:3", "ZOLVEXID:C:24"},
              rows);
        rows.clear();
        i = 0;
        for (const Pipe& p : pipes) {
            ++i;
            rows.push_back({"K1", "K2", "1", "2", "ZS" + std::to_string(i), p.length, "100", "99", p.street, p.zone});
        }
        Table(LEIMNGR,
              {"ANFNAM:C:20", "ENDNAM:C:20", "ANFNR:I:8", "ENDNR:I:8", "ZOLVEXID:C:24", "RORL:N:10:2", "DM:N:8:1",
               "STATICLOAD:N:16:6", "STRANUM:C:10", "PZONE:C:10"},
              rows);
    }

    int Run(const AveragingSteps& steps = kSteps)
    {
        CTTime t;
        t.SetRel(0, 8, 0, 0);
        return VerBraToPipesAverage(&t, steps);
    }

    std::vector<std::string> Loads() { return zlxtest::DbfColumnRepr(TablePath(LEIMNGR), "STATICLOAD"); }

    // python's float32 form of the loads: -(f32(f32(len) / f32(sum)) x
    // street sum) per pipe, for the given streets of lengths and sums.
    std::vector<std::string> Expected(const std::string& script)
    {
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script}, out));
        std::vector<std::string> lines;
        size_t at = 0;
        while (at < out.size()) {
            const size_t end = out.find('\n', at);
            lines.push_back(out.substr(at, end - at));
            at = end == std::string::npos ? out.size() : end + 1;
        }
        return lines;
    }

    OptnVer mSavedOptn;
};

TEST_F(PipeAveragingTest, EachStreetsSumIsSpreadOverItsPipesByLength)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    gOptnVer.StraNoIsNum = 1;
    // Street 7 ("007" and "7" are one street with StraNoIsNum), street 8
    // whose pipes have no length, street 9 without pipes, a meter at a node
    // and one without street.
    Streets({{"007", "0", "1.25", ""},
             {"7", "0", "2.5", ""},
             {"8", "0", "4", ""},
             {"9", "0", "8", ""},
             {"7", "2", "16", ""},
             {"", "0", "32", ""}},
            {{"7", "10", ""}, {"7", "30.5", ""}, {"8", "0", ""}, {"8", "0", ""}, {"12", "5", ""}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    ASSERT_EQ(0, Run());
    const std::vector<std::string> expected = Expected(
        "import numpy as np\n"
        "f=np.float32\n"
        "total=f(f(10)+f(30.5))\n"
        "for l in (10,30.5):\n"
        "    share=f(f(l)/total)\n"
        "    print('%.6f' % f(-(f(share*(-1.25-2.5)))))\n");
    const std::vector<std::string> loads = Loads();
    ASSERT_EQ(5u, loads.size());
    ASSERT_EQ(2u, expected.size());
    EXPECT_NEAR(std::strtod(expected[0].c_str(), nullptr), std::strtod(loads[0].c_str(), nullptr), 1e-6);
    EXPECT_NEAR(std::strtod(expected[1].c_str(), nullptr), std::strtod(loads[1].c_str(), nullptr), 1e-6);
    EXPECT_EQ(0.0, std::strtod(loads[2].c_str(), nullptr)) << "a street of pipes without length takes nothing";
    EXPECT_EQ(0.0, std::strtod(loads[4].c_str(), nullptr)) << "a street without meters is cleared";
    EXPECT_EQ(4u, sgMeterStrNums.mMeters.size()) << "batch runs keep the keys of the meters with a street";
    EXPECT_EQ(3, sgMeterStrNums.mOrdered["7"] + sgMeterStrNums.mOrdered["8"]);

    // The meters' consumption column holds the evaluated values.
    const std::vector<std::string> flows = zlxtest::DbfColumnRepr(TablePath(METERMNGR), "ZUFLUSS");
    ASSERT_EQ(6u, flows.size());
    EXPECT_DOUBLE_EQ(-1.25, std::strtod(flows[0].c_str(), nullptr));
}

TEST_F(PipeAveragingTest, ZonesOutsideTheStandardZoneMakeTheirOwnStreets)
{
    gOptnVer.AssignByPressZone = 1;
    std::snprintf(gOptnVer.StndPressZone, sizeof gOptnVer.StndPressZone, "%s", "NORM");
    Streets({{"7", "0", "3", "norm"}, {"7", "0", "5", "HOCH"}},
            {{"7", "10", "NORM"}, {"7", "10", "HOCH"}, {"7", "10", "HOCH"}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    ASSERT_EQ(0, Run());
    const std::vector<std::string> loads = Loads();
    ASSERT_EQ(3u, loads.size());
    EXPECT_DOUBLE_EQ(3.0, std::strtod(loads[0].c_str(), nullptr));
    EXPECT_DOUBLE_EQ(2.5, std::strtod(loads[1].c_str(), nullptr));
    EXPECT_DOUBLE_EQ(2.5, std::strtod(loads[2].c_str(), nullptr));
    EXPECT_EQ("7", sgMeterStrNums.mMeters.at(1));
    EXPECT_EQ("7HOCH", sgMeterStrNums.mMeters.at(2));
}

// A second batch run takes the keys of the first even when a street
// number was edited in between; a failed run keeps no keys.
TEST_F(PipeAveragingTest, BatchRunsReuseTheStreetKeysAndAFailedRunDropsThem)
{
    Streets({{"7", "0", "4", ""}, {"8", "0", "6", ""}}, {{"7", "10", ""}, {"8", "10", ""}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    ASSERT_EQ(0, Run());
    CKyxDbObj* meters = mNetz->Obj(METERMNGR)->DB();
    ASSERT_GE(meters->ReadRec(1), 0);
    meters->PutText(meters->FldNo("STRANUM"), "7");
    ASSERT_GE(meters->Flush(), 0);
    ASSERT_EQ(0, Run());
    std::vector<std::string> loads = Loads();
    ASSERT_EQ(2u, loads.size());
    EXPECT_DOUBLE_EQ(6.0, std::strtod(loads[1].c_str(), nullptr)) << "the kept key of meter 2 is street 8";

    ReleaseVerBraCaches();
    ASSERT_EQ(0, Run());
    loads = Loads();
    EXPECT_DOUBLE_EQ(10.0, std::strtod(loads[0].c_str(), nullptr)) << "rebuilt keys: both meters on street 7";
    EXPECT_DOUBLE_EQ(0.0, std::strtod(loads[1].c_str(), nullptr));

    ReleaseVerBraCaches();
    EXPECT_EQ(-1, Run(AveragingSteps{NoPreparation, FailingValue}));
    EXPECT_TRUE(sgMeterStrNums.mMeters.empty());
}

// The log a run shows: its title and text.
std::string gShownTitle;
std::string gShownText;

int CaptureLog(const std::filesystem::path& dir, const char* name, const char* title, int, int)
{
    gShownTitle = title ? title : "";
    gShownText = zlxtest::ScratchDir::read(dir / name);
    return 0;
}

// Whether Found holds the plain (ASCII) pieces of Text in their order;
// the other characters of Text differ by encoding (UTF-8 in dbfread's
// output, quoted-printable in a mail).
bool HoldsText(const std::string& Found, const std::string& Text)
{
    size_t at = 0;
    std::string piece;
    for (size_t i = 0; i <= Text.size(); ++i) {
        if (i < Text.size() && static_cast<unsigned char>(Text[i]) < 0x80) {
            piece += Text[i];
            continue;
        }
        if (!piece.empty() && (at = Found.find(piece, at)) == std::string::npos)
            return false;
        at += piece.size();
        piece.clear();
    }
    return true;
}

// An interactive run: it works at the calculation hour, sets RUNVERBRA3 so
// that calculations repeat it, shows its log, sends its summary as status
// mail, writes it to the network's log table under "VERBRA 3" and keeps no
// street keys.
TEST_F(PipeAveragingTest, AnInteractiveRunSetsTheParameterShowsItsLogAndRecordsItsSummary)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    Streets({{"7", "0", "4", ""}, {"7", "3", "1", ""}}, {{"7", "10", ""}},
            {"RUNVERBRA3:C:1", "BERZEIT:N:4:0"}, {"F", "13"});
    zlxtest::MakeDbfWithGdal(mDir, "LTEST",
                             {"TEXT:C:200", "LEER:C:4", "NETZ:C:20", "DATUM:C:10", "ZEIT:C:8", "NUTZER:C:20",
                              "EINTRAG:C:20"},
                             {});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    const std::filesystem::path mail = mDir / "mail.txt";
    const char* oldProgram = std::getenv(kMailProgramVar);
    const std::string savedProgram = oldProgram ? oldProgram : "";
    setenv(kMailProgramVar,
           (std::string("\"") + zlxtest::kPython + "\" -c \"import sys; open(r'" + mail.string() +
            "', 'w').write(sys.stdin.read())\"")
               .c_str(),
           1);
    const OptnTool savedTool = gOptnTool;
    gOptnTool.SendStatusEmail = 1;
    std::snprintf(gOptnTool.EmailAdress, sizeof gOptnTool.EmailAdress, "%s", "netz@example.org");
    WindowHooks hooks;
    hooks.ResultTextWin = CaptureLog;
    const WindowHooks savedHooks = SetWindowHooks(hooks);
    const AveragingSteps steps{NoPreparation, [](AbConsValue& Value, CAbPtr& Cursor, CLoadProfileEval& Ctx, int) {
                                   gSeenHour = Ctx.mTime.mHour;
                                   return HourlyValue(Value, Cursor, Ctx, 0);
                               }};
    const int result = VerBraToPipesAverage(nullptr, steps);
    SetWindowHooks(savedHooks);
    gOptnTool = savedTool;
    if (oldProgram)
        setenv(kMailProgramVar, savedProgram.c_str(), 1);
    else
        unsetenv(kMailProgramVar);
    ASSERT_EQ(0, result);

    EXPECT_EQ(13, gSeenHour) << "the calculation hour of the parameters";
    EXPECT_EQ(std::vector<std::string>{"4.0"}, Loads());
    EXPECT_TRUE(sgMeterStrNums.mMeters.empty()) << "an interactive run keeps no keys";
    const std::vector<std::string> flag = zlxtest::DbfColumnRepr(TablePath(GENMNGR), "RUNVERBRA3");
    ASSERT_EQ(1u, flag.size());
    EXPECT_TRUE(flag[0].size() == 3 && CDbObj::IsTrueChar(flag[0][1])) << "the program's letter for true: " << flag[0];

    char summary[512];
    std::snprintf(summary, sizeof summary, GetStr1(2957), 1, 2, 1);
    EXPECT_EQ(GetStr1(2940), gShownTitle);
    EXPECT_NE(std::string::npos, gShownText.find(summary)) << gShownText;
    char atNode[256];
    std::snprintf(atNode, sizeof atNode, GetStr1(2956), 2);
    EXPECT_NE(std::string::npos, gShownText.find(atNode)) << "a meter at a node is logged";
    const std::vector<std::string> entries = zlxtest::DbfColumnRepr(mDir / "LTEST.dbf", "EINTRAG");
    const std::vector<std::string> texts = zlxtest::DbfColumnRepr(mDir / "LTEST.dbf", "TEXT");
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ("'VERBRA 3'", entries[0]);
    EXPECT_TRUE(HoldsText(texts[0], summary)) << texts[0];
    const std::string sent = std::filesystem::exists(mail) ? zlxtest::ScratchDir::read(mail) : "";
    EXPECT_NE(std::string::npos, sent.find("<netz@example.org>")) << sent;
    EXPECT_TRUE(HoldsText(sent, summary)) << sent;
}

TEST_F(PipeAveragingTest, ABatchRunWithoutMetersFails)
{
    Streets({}, {{"7", "10", ""}});
    ASSERT_NO_FATAL_FAILURE(OpenAndLoad({KNOMNGR}));
    EXPECT_EQ(-1, Run());
}

} // namespace
