// The static master tables of the configuration: the value-limit pairs of
// MINMAX.DBF, the flow setting of ZOLVEX.DBF and the cadastre-sheet names,
// written by python3-dbf; a missing table leaves its data empty without a
// shown message; opening one for editing warns, and after the edit it is
// read again.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/StaticDbfs.h"
#include "tests/elements/ElementsFixture.h"
#include "platform/kit/Question.h"
#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class StaticDbfsTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedConfig = gApplSetup.CONFIGDir;
        gApplSetup.CONFIGDir = mScratch.path() / "Config";
        fs::create_directories(gApplSetup.CONFIGDir);
        kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        gApplSetup.CONFIGDir = mSavedConfig;
        gApplSetup.MinMaxCount = 0;
        FreeKatasterNames();
        if (gNetzMngr)
            gNetzMngr->Data()->mLiterSeknd = 0;
        ElementsFixture::TearDown();
    }

    static void Write(const std::string& file, const std::string& fields, const std::vector<std::string>& rows)
    {
        fs::remove(gApplSetup.CONFIGDir / file);
        zlxtest::WriteDbfTables(gApplSetup.CONFIGDir, {{file, fields, rows}});
    }

    fs::path mSavedConfig;
};

// A table of `n` numeric fields F1 .. Fn and one record 1 .. n.
std::pair<std::string, std::string> NumberFields(int n)
{
    std::string fields, row = "(";
    for (int i = 1; i <= n; ++i) {
        fields += (i > 1 ? "; F" : "F") + std::to_string(i) + " N(8,2)";
        row += (i > 1 ? ", " : "") + std::to_string(i);
    }
    return {fields, row + ")"};
}

// Pairs are taken while the first record has both of their fields.
TEST_F(StaticDbfsTest, MinMaxPairsFromFirstRecord)
{
    const auto [fields30, row30] = NumberFields(30);
    struct Case {
        const char* fields;
        std::vector<std::string> rows;
        int count;
    };
    const Case cases[] = {
        {"A N(8,2); B N(8,2); C N(8,2); D N(8,2); E N(8,2); F N(8,2); G N(8,2)",
         {"(1.5, 2, -3, 4, 5, 6, 7)", "(9, 9, 9, 9, 9, 9, 9)"},
         3},
        {fields30.c_str(), {row30}, 13},
        {"A N(8,2)", {"(1,)"}, 0},
        {"A N(8,2); B N(8,2)", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        gApplSetup.MinMaxCount = 99;
        Write("MINMAX.DBF", c.fields, c.rows);
        ReadStaticDbf(3);
        EXPECT_EQ(gApplSetup.MinMaxCount, c.count);
    }
    Write("MINMAX.DBF", cases[0].fields, cases[0].rows);
    ReadStaticDbf(3);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[1][0], 1.5f);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[1][1], 2.0f);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[2][0], -3.0f);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[3][1], 6.0f);
    Write("MINMAX.DBF", fields30, {row30});
    ReadStaticDbf(3);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[13][0], 25.0f);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[13][1], 26.0f);
}

TEST_F(StaticDbfsTest, FlowSettingAndCadastreNames)
{
    CNetMngrData* data = gNetzMngr->Data();
    struct Case {
        const char* fields;
        const char* row;
        int flag;
    };
    for (const Case& c : {Case{"NAME C(10); LITERSEKND L", "('x', True)", 1},
                          Case{"NAME C(10); LITERSEKND L", "('x', False)", 0},
                          Case{"NAME C(10)", "('x',)", 0}}) {
        SCOPED_TRACE(std::string(c.fields) + " " + c.row);
        data->mLiterSeknd = 1 - c.flag;
        Write("ZOLVEX.DBF", c.fields, {c.row});
        ReadStaticDbf(0);
        EXPECT_EQ(data->mLiterSeknd, c.flag);
    }
    Write("KATASTER.DBF", "BLATT C(30)", {"('Flur 1',)", "('Gemarkung Nord Blatt 17',)"});
    ReadStaticDbf(1);
    ASSERT_EQ(gKatasterCount, 2);
    EXPECT_STREQ(gKatasterNames[0].data(), "Flur 1");
    EXPECT_STREQ(gKatasterNames[1].data(), "Gemarkung Nord ");

    // An empty table: no names, and nothing said.
    kit::TakeQuestionLog();
    Write("KATASTER.DBF", "BLATT C(30)", {});
    ReadStaticDbf(1);
    EXPECT_EQ(gKatasterCount, 0);
    EXPECT_TRUE(gKatasterNames.empty());
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
}

// The same tables as GDAL writes them from CSV (its own field widths and
// decimals): the pairs, the flow flag and the names read alike.
TEST_F(StaticDbfsTest, TablesWrittenByGdal)
{
    ZLX_REQUIRE_ORACLE("ogr2ogr");
    const auto gdalTable = [this](const std::string& file, const std::string& csv, const std::string& csvt) {
        const fs::path dir = mScratch.path() / ("ogr_" + file);
        fs::create_directories(dir);
        std::ofstream(dir / "t.csv") << csv;
        std::ofstream(dir / "t.csvt") << csvt;
        std::string out;
        ASSERT_EQ(zlxtest::RunCapture(
                      {"ogr2ogr", "-f", "ESRI Shapefile", (dir / "out").string(), (dir / "t.csv").string()}, out),
                  0)
            << out;
        fs::rename(dir / "out" / "t.dbf", gApplSetup.CONFIGDir / file);
    };
    std::string header, row, types;
    for (int i = 1; i <= 30; ++i) {
        const char* sep = i > 1 ? "," : "";
        header.append(sep).append("V").append(std::to_string(i));
        row.append(sep).append(std::to_string(i)).append(".25");
        types.append(sep).append("\"Real(12.3)\"");
    }
    gdalTable("MINMAX.DBF", header + "\n" + row + "\n", types + "\n");
    ReadStaticDbf(3);
    EXPECT_EQ(gApplSetup.MinMaxCount, 13);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[1][0], 1.25f);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[13][1], 26.25f);
    gdalTable("MINMAX.DBF", "A,B,C,D,E,F,G\n-1.5,2,3,4,5,6,7\n",
              "\"Real(8.2)\",\"Real(8.2)\",\"Real(8.2)\",\"Real(8.2)\",\"Real(8.2)\",\"Real(8.2)\",\"Real(8.2)\"\n");
    ReadStaticDbf(3);
    EXPECT_EQ(gApplSetup.MinMaxCount, 3);
    EXPECT_FLOAT_EQ(gApplSetup.MinMaxPairs[1][0], -1.5f);

    gdalTable("KATASTER.DBF", "BLATT,NR\nGemarkung Nord Blatt 17,1\nFlur 2,2\n", "\"String(30)\",\"Integer(4)\"\n");
    ReadStaticDbf(1);
    ASSERT_EQ(gKatasterCount, 2);
    EXPECT_STREQ(gKatasterNames[0].data(), "Gemarkung Nord ");
    EXPECT_STREQ(gKatasterNames[1].data(), "Flur 2");
}

// Missing tables empty their data, with a trace line and no message.
TEST_F(StaticDbfsTest, MissingTablesLeaveDataEmpty)
{
    Write("KATASTER.DBF", "BLATT C(30)", {"('Flur 1',)"});
    Write("MINMAX.DBF", "A N(8,2); B N(8,2)", {"(1, 2)"});
    ReadAllStaticDbfs();
    ASSERT_EQ(gKatasterCount, 1);
    ASSERT_EQ(gApplSetup.MinMaxCount, 1);
    kit::TakeQuestionLog();
    fs::remove(gApplSetup.CONFIGDir / "KATASTER.DBF");
    fs::remove(gApplSetup.CONFIGDir / "MINMAX.DBF");
    ReadStaticDbf(1);
    ReadStaticDbf(3);
    EXPECT_EQ(gKatasterCount, 0);
    EXPECT_EQ(gApplSetup.MinMaxCount, 0);
    EXPECT_TRUE(kit::TakeQuestionLog().empty());
    EXPECT_NE(TraceText().find("MINMAX.DBF"), std::string::npos);
    // The trace line is the filled text: the reason and the file.
    const std::string trace = TraceText();
    EXPECT_EQ(trace.find("%s"), std::string::npos) << trace;
    EXPECT_NE(trace.find(std::string("Fehler bei ") + GetStr1(2285) + ":"), std::string::npos) << trace;

    // Without ALTYPEN.DBF both old type lists are emptied.
    CNetMngrData* data = gNetzMngr->Data();
    std::strcpy(data->mOldAbnTyps[1].Name, "Haushalt");
    std::strcpy(data->mOldLeiTyps[MAXSTRTYP].Code, "HL");
    const fs::path altypen = StaticDbfPath(2);
    ASSERT_FALSE(altypen.empty());
    fs::remove(altypen);
    ReadStaticDbfAltypen();
    for (const auto* list : {data->mOldAbnTyps.data(), data->mOldLeiTyps.data()})
        for (int k = 0; k <= MAXSTRTYP; ++k) {
            EXPECT_STREQ(list[k].Name, "");
            EXPECT_STREQ(list[k].Code, "");
        }
}

// Opening a static table or the colour table for editing warns; after the
// edit the table is read again.
TEST_F(StaticDbfsTest, EditingWarnsAndReadsAgain)
{
    std::string upper = StaticDbfPath(0).string();
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        std::string file;
        int text;
    };
    const Case cases[] = {
        {upper, 1552},
        {StaticDbfPath(3).string(), 1552},
        {StaticDbfPath(2).string(), 1703},
        {(mScratch.path() / "Master" / "farben.dbf").string(), 1553},
        {(gApplSetup.CONFIGDir / "STRECKE.DBF").string(), 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const size_t before = TraceText().size();
        EXPECT_EQ(WarnIfStaticDbf(c.file.c_str()), c.text);
        const std::string said = TraceText().substr(before);
        if (c.text == 0)
            EXPECT_EQ(said.find("MessageDlog"), std::string::npos) << said;
        else
            EXPECT_NE(said.find(GetStr1(c.text)), std::string::npos) << said;
    }

    CNetMngrData* data = gNetzMngr->Data();
    data->mLiterSeknd = 0;
    Write("ZOLVEX.DBF", "NAME C(10); LITERSEKND L", {"('x', True)"});
    EXPECT_EQ(ReloadStaticDbf(upper.c_str()), 0);
    EXPECT_EQ(data->mLiterSeknd, 1);
    Write("KATASTER.DBF", "BLATT C(30)", {"('Flur 1',)", "('Flur 2',)"});
    EXPECT_EQ(ReloadStaticDbf(StaticDbfPath(1).c_str()), 1);
    EXPECT_EQ(gKatasterCount, 2);
    EXPECT_EQ(ReloadStaticDbf((gApplSetup.CONFIGDir / "STRECKE.DBF").c_str()), -1);
}

} // namespace
