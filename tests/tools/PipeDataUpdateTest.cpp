// The pipe-data update over networks whose tables python3-dbf writes and
// python3-dbfread reads back: directions by the flow (and the electric
// rule), the pipe-type catalogue with a missing type named, the street
// catalogue in both umlaut forms and through old street numbers with a
// duplicate and a replaced record, and the log record "ABGLEICH".
#include "tests/tools/ToolsNetFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/objects/DrawGraficObj.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVarsTool.h"
#include "SOURCE/tools/PipeDataUpdate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kCols =
    "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); TYP C(10); RORL N(10,3); ROHRTYP C(20); "
    "FLUSS N(10,3); STRASSE C(40); STRANUM C(10); DN C(10)";
// Pipe-type catalogue: column 1 DN, 8 the key.
constexpr const char* kTypeCols =
    "DN C(10); MAT C(10); PN N(6,1); X4 C(4); WALL N(6,2); DI N(8,2); X7 C(4); NAME C(20); RAU N(6,3); "
    "X10 C(4); X11 C(4); WDZ N(6,3)";
// Street catalogue: 1 the number, 3 the name, 6 .. 13 the old numbers.
constexpr const char* kStreetCols =
    "NUM C(10); X2 C(4); NAME C(40); TEIL C(10); ORT C(10); ALTNUM1 C(10); ALTNUM2 C(10); ALTNUM3 C(10); "
    "ALTNUM4 C(10); ALTNUM5 C(10); ALTNUM6 C(10); ALTNUM7 C(10); ALTNUM8 C(10); KGS C(10)";

// Metres per coordinate unit of the fixture's network.
constexpr double kLengthScale = 1.0;

std::string Pipe(const std::string& from, const std::string& to, const std::string& type, double flow,
                 const std::string& street, const std::string& number)
{
    return "('" + from + "', '" + to + "', 0, 0, 'PE', 55, '" + type + "', " + std::to_string(flow) + ", '" +
           street + "', '" + number + "', '')";
}

std::string Street(const std::string& number, const std::string& name, const std::string& old1 = "",
                   const std::string& old2 = "")
{
    return "('" + number + "', '', '" + name + "', '', '', '" + old1 + "', '" + old2 + "', '', '', '', '', '', '', '')";
}

class PipeDataUpdate : public ToolsNetFixture {
protected:
    void SetUp() override
    {
        ToolsNetFixture::SetUp();
        mTool = gOptnTool;
        mLanguage = gLanguage;
        gLanguage = 0;
        BuildTypeTableList();
        for (int32_t* option : {&gOptnTool.UpdatePipeDir, &gOptnTool.UpdatePipeLen, &gOptnTool.UpdatePipeTypeData,
                                &gOptnTool.UpdateHConPipes, &gOptnTool.UpdateStreetNames,
                                &gOptnTool.UpdateOtherStreetNames, &gOptnTool.UpdatePipeRaise,
                                &gOptnTool.UpdateStreetIDNotName, &gOptnTool.UseOldStreetNames,
                                &gOptnTool.UpdateTrafoGen})
            *option = 0;
        gOptnTool.UpdateNormalPipes = 1;
    }
    void TearDown() override
    {
        DeleteTypeTableList();
        gLanguage = mLanguage;
        gOptnTool = mTool;
        ToolsNetFixture::TearDown();
    }
    void OpenNet(const std::vector<std::string>& pipes, const std::vector<zlxtest::DbfSpec>& catalogues = {},
                 char medium = 'W', const char* cols = kCols)
    {
        std::vector<zlxtest::DbfSpec> extra = {{"STEST.DBF", cols, pipes}};
        extra.insert(extra.end(), catalogues.begin(), catalogues.end());
        Open({NodeRow("K1", 0, 0), NodeRow("K2", 100, 0, false), NodeRow("K3", 200, 0, false)}, {}, extra, {},
             medium);
        ASSERT_FALSE(HasFatalFailure());
        Messages();
    }
    std::vector<std::string> LogTexts(const zlxtest::DbfRows& rows)
    {
        std::vector<std::string> texts;
        for (const auto& r : rows)
            if (r.at("NAME") == "ABGLEICH")
                texts.push_back(r.at("TEXT"));
        return texts;
    }

    OptnTool mTool;
    int mLanguage = 0;
};

// Only the direction with every flow positive: nothing changes and no
// message is shown, but the log record is written with an empty text.
TEST_F(PipeDataUpdate, NothingToTurnStillWritesTheLogRecord)
{
    OpenNet({Pipe("K1", "K2", "", 5, "", ""), Pipe("K2", "K3", "", 0, "", "")});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.UpdatePipeDir = 1;
    EXPECT_EQ(0, UpdatePipeData());
    EXPECT_EQ(std::string::npos, Messages().find("umgedreht")) << "no message";
    const auto tables = Closed({"STEST.DBF", "LTEST.DBF"});
    EXPECT_EQ("K1", tables.at("STEST.DBF").at(0).at("ANFNAM"));
    EXPECT_EQ("K2", tables.at("STEST.DBF").at(1).at("ANFNAM"));
    EXPECT_EQ(std::vector<std::string>{""}, LogTexts(tables.at("LTEST.DBF")));
}

// A negative flow turns the pipe round (its flow now positive); with the
// pipe-type data the known type fills DN from the catalogue and the two
// unknown ones are counted, the first named; the message becomes the log
// record's text without line breaks.
TEST_F(PipeDataUpdate, TurnsAgainstFlowAndNamesTheFirstMissingType)
{
    const zlxtest::DbfSpec types = {"RTEST.TBL", kTypeCols,
                                    {"('110', 'PE', 10, '', 6.6, 96.8, '', 'PE100 110', 0.01, '', '', 0)"}};
    OpenNet({Pipe("K1", "K2", "PE100 110", 5, "", ""), Pipe("K2", "K3", "XX9", -3, "", ""),
             Pipe("K1", "K3", "ZZ", 2, "", "")},
            {types});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.UpdatePipeDir = 1;
    gOptnTool.UpdatePipeTypeData = 1;
    EXPECT_EQ(0, UpdatePipeData());
    const std::string messages = Messages();
    EXPECT_NE(std::string::npos, messages.find("1 Leitungen umgedreht.")) << messages;
    EXPECT_NE(std::string::npos, messages.find("1 Leitungen aus dem Katalog")) << messages;
    EXPECT_NE(std::string::npos, messages.find("2 Leitungen mit einem Typ, der im Katalog fehlt (zuerst \"XX9\")"))
        << messages;
    const auto tables = Closed({"STEST.DBF", "LTEST.DBF"});
    const zlxtest::DbfRows& pipes = tables.at("STEST.DBF");
    EXPECT_EQ("K3", pipes.at(1).at("ANFNAM"));
    EXPECT_EQ("K2", pipes.at(1).at("ENDNAM"));
    EXPECT_EQ(3.0, std::stod(pipes.at(1).at("FLUSS")));
    EXPECT_EQ("110", pipes.at(0).at("DN"));
    EXPECT_EQ("", pipes.at(2).at("DN"));
    const std::vector<std::string> log = LogTexts(tables.at("LTEST.DBF"));
    ASSERT_EQ(1u, log.size());
    EXPECT_NE(std::string::npos, log[0].find("umgedreht. 1 Leitungen")) << log[0];
}

// Streets looked up by name, the number written: a pipe in Windows codes
// finds the catalogue's DOS spelling, a pipe in DOS codes the catalogue's
// Windows spelling.
TEST_F(PipeDataUpdate, StreetsFoundInBothUmlautForms)
{
    // "\u201e\xe1" are the bytes 0x84 0xE1, DOS for "äß"; "\u2122" 0x99, DOS "Ö".
    const zlxtest::DbfSpec streets = {"STEST.TBL", kStreetCols,
                                      {Street("101", "Gr\\u201e\\xe1e Stra\\xe1e"), Street("102", "\\xd6lweg")}};
    OpenNet({Pipe("K1", "K2", "", 1, "Gr\\xe4\\xdfe Stra\\xdfe", ""), Pipe("K2", "K3", "", 1, "\\u2122lweg", ""),
             Pipe("K1", "K3", "", 1, "Nirgendwo", "")},
            {streets});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.UpdateStreetNames = 1;
    gOptnTool.UpdateStreetIDNotName = 1;
    EXPECT_EQ(0, UpdatePipeData());
    const auto tables = Closed({"STEST.DBF"});
    const zlxtest::DbfRows& pipes = tables.at("STEST.DBF");
    EXPECT_EQ("101", pipes.at(0).at("STRANUM"));
    EXPECT_EQ("102", pipes.at(1).at("STRANUM"));
    EXPECT_EQ("", pipes.at(2).at("STRANUM"));
}

// Old street numbers: the number 55 that street 101 once had is found
// through its old number and the record that still stands under 55 is
// marked deleted in the catalogue; the old number 77 given twice is told
// once (3261).
TEST_F(PipeDataUpdate, OldStreetNumbersReplaceTheirRecords)
{
    const zlxtest::DbfSpec streets = {
        "STEST.TBL", kStreetCols,
        {Street("101", "Neue Str", "55"), Street("55", "Alte Str"), Street("103", "A", "77"),
         Street("104", "B", "", "77")}};
    OpenNet({Pipe("K1", "K2", "", 1, "", "55"), Pipe("K2", "K3", "", 1, "", "103")}, {streets});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.UpdateStreetNames = 1;
    gOptnTool.UseOldStreetNames = 1;
    EXPECT_EQ(0, UpdatePipeData());
    const std::string messages = Messages();
    const size_t first = messages.find("ist doppelt vergeben");
    ASSERT_NE(std::string::npos, first) << messages;
    EXPECT_EQ(std::string::npos, messages.find("ist doppelt vergeben", first + 1)) << messages;
    EXPECT_NE(std::string::npos, messages.find("<ALTNUM1>-<ALTNUM8>")) << messages;
    EXPECT_NE(std::string::npos, messages.find("\"77\"")) << messages;
    EXPECT_NE(std::string::npos, messages.find("Objekt 3 und Objekt 4")) << messages;
    const auto tables = Closed({"STEST.DBF", "STEST.TBL"});
    const zlxtest::DbfRows& pipes = tables.at("STEST.DBF");
    EXPECT_EQ("Neue Str", pipes.at(0).at("STRASSE"));
    EXPECT_EQ("101", pipes.at(0).at("STRANUM"));
    EXPECT_EQ("A", pipes.at(1).at("STRASSE"));
    // dbfread leaves deleted records out.
    ASSERT_EQ(3u, tables.at("STEST.TBL").size());
    EXPECT_EQ("103", tables.at("STEST.TBL").at(1).at("NUM"));
}

// The street data of the consumers through the catalogue's match pass:
// an old number finds the street that replaced it, and its number is
// written with the name.
TEST_F(PipeDataUpdate, ConsumersTakeTheirStreetsThroughOldNumbers)
{
    const zlxtest::DbfSpec streets = {"STEST.TBL", kStreetCols, {Street("101", "Neue Str", "55")}};
    const zlxtest::DbfSpec consumers = {"ATEST.DBF",
                                        "KNAM C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3); STRASSE C(40); "
                                        "STRANUM C(10)",
                                        {"('K2', 2, 100, 5, '', '55')", "('K3', 3, 200, 5, '', '999')"}};
    OpenNet({Pipe("K1", "K2", "", 1, "", "")}, {streets, consumers});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.UpdateNormalPipes = 0;
    gOptnTool.UpdateOtherStreetNames = 1;
    gOptnTool.UseOldStreetNames = 1;
    EXPECT_EQ(0, UpdatePipeData());
    const auto tables = Closed({"ATEST.DBF"});
    const zlxtest::DbfRows& rows = tables.at("ATEST.DBF");
    EXPECT_EQ("Neue Str", rows.at(0).at("STRASSE"));
    EXPECT_EQ("101", rows.at(0).at("STRANUM"));
    EXPECT_EQ("", rows.at(1).at("STRASSE")) << "a number the catalogue lacks";
}

// The drawn length goes into RORL, only for the selected pipe when pipes
// are selected (whatever UseSelection says).
TEST_F(PipeDataUpdate, LengthFromTheDrawingOfTheSelectedPipes)
{
    OpenNet({Pipe("K1", "K2", "", 1, "", ""), Pipe("K2", "K3", "", 1, "", "")});
    ASSERT_FALSE(HasFatalFailure());
    gOptnTool.UpdatePipeLen = 1;
    gOptnTool.UseSelection = 0;
    dynamic_cast<CDrawGraficObj*>(Arr(LEIMNGR)->GetObj(2))->SetSelected(1);
    EXPECT_EQ(0, UpdatePipeData());
    const auto tables = Closed({"STEST.DBF"});
    EXPECT_EQ(55.0, std::stod(tables.at("STEST.DBF").at(0).at("RORL"))) << "not selected";
    EXPECT_NEAR(100.0 * kLengthScale, std::stod(tables.at("STEST.DBF").at(1).at("RORL")), 1e-3);
}

// Electric networks turn by P12: a line without the column keeps its
// direction whatever its flow; one with a negative P12 is turned.
TEST_F(PipeDataUpdate, ElectricLinesTurnByP12Only)
{
    OpenNet({Pipe("K1", "K2", "", -5, "", "")}, {}, 'E');
    ASSERT_FALSE(HasFatalFailure());
    auto* line = dynamic_cast<CStrObj*>(Arr(LEIMNGR)->GetObj(1));
    ASSERT_NE(nullptr, line);
    EXPECT_EQ(0, ReverseIfAgainstFlow(line));
    mNetz->CloseNetwork();
    const std::string cols = std::string(kCols) + "; P12 N(10,3)";
    OpenNet({"('K1', 'K2', 0, 0, 'PE', 100, '', 5, '', '', '', -2)", "('K2', 'K3', 0, 0, 'PE', 100, '', -5, '', '', '', 2)"},
            {}, 'E', cols.c_str());
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(1, ReverseIfAgainstFlow(dynamic_cast<CStrObj*>(Arr(LEIMNGR)->GetObj(1))));
    EXPECT_EQ(0, ReverseIfAgainstFlow(dynamic_cast<CStrObj*>(Arr(LEIMNGR)->GetObj(2))));
}

} // namespace
