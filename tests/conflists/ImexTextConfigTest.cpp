// Text import/export configurations: tables and fields of older files
// brought into the current layout, the element types found again from
// their tags (and kept when unknown), whether a configuration can export,
// the list lines of tables and fields and the defaults of new ones.
#include "tests/conflists/ImexTextFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexTableTypes.h"
#include "SOURCE/imex/ImexTextRecords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace imextext;

class ImexTextConfigTest : public zlxtest::ImexTextFixture {};

// A 6.7 file kept prefix, postfix, title and two options in the 52 bytes
// at 52 and the factor at 14 with its switch at 12; the table's search
// option stood at 138.
TEST_F(ImexTextConfigTest, A67FieldIsTakenApartIntoItsOptions)
{
    auto table = Table("PIPE");
    PutI16(table, 36, 9); // a stale type number: the tag decides
    PutI16(table, 138, 1);
    struct Case {
        const char* what;
        int16_t sw;
        float factor;
        float multiply;
    };
    const Case cases[] = {
        {"a factor without its switch is taken as it is", 0, 2.5f, 2.5f},
        {"a factor with its switch set", 1, 2.5f, -1.0f},
        {"the factor 1 with its switch set stays 1", 1, 1.0f, 1.0f},
        {"a factor never set multiplies by 1", 0, 0.0f, 1.0f},
    };
    std::vector<Bytes> fields;
    for (const Case& c : cases) {
        auto f = Field();
        PutText(f, 52, "PRE");
        PutText(f, 68, "POST");
        PutText(f, 84, "Titel");
        PutI16(f, 100, 7);
        PutI16(f, 102, 9);
        PutI16(f, 12, c.sw);
        PutF32(f, 14, c.factor);
        fields.push_back(f);
    }
    const int32_t v = VersionStrToInt("6.7");
    ASSERT_EQ(0, Load(Block(Config("Alt", ";", 1), {{table, fields}}), v)) << Trace();
    ASSERT_FALSE(mList.HoldsUnconverted()) << Trace();
    const unsigned char* rec = TableRec(0);
    EXPECT_EQ(2, I16(rec, TAB_TYP_AT));
    EXPECT_EQ(1, I16(rec + TAB_OPTIONS_AT, OPT_SEARCH_AT));
    EXPECT_EQ(1, I16(rec + TAB_OPTIONS_AT, OPT_APPEND_AT));
    EXPECT_EQ(0, rec[138]);
    EXPECT_EQ(0, rec[139]);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const unsigned char* f = FieldRec(0, int(i));
        const unsigned char* opts = f + FLD_OPTIONS_AT;
        EXPECT_EQ("PRE", Text(opts, 0));
        EXPECT_EQ("POST", Text(opts, 16));
        EXPECT_EQ("Titel", Text(f, FLD_TITLE_AT));
        EXPECT_EQ(7, I16(opts, 32));
        EXPECT_EQ(9, I16(opts, 34));
        EXPECT_FLOAT_EQ(cases[i].multiply, F32(opts, FOPT_MULTIPLY_AT));
    }
    // Written as the current version, the list reads back as converted.
    RawStructArr back;
    ASSERT_EQ(0, Save(back)) << Trace();
    EXPECT_EQ(0, std::memcmp(back.Nested[0].Nested[0].Records.data(), FieldRec(0, 0), IMEXTEXTFLD_REC_SIZE));
}

// From 6.8 to 7.x the options stood at 68 behind a 16-character title; a
// 9.1 table still used bytes 138 and 139 otherwise, a 9.2 one keeps them.
TEST_F(ImexTextConfigTest, A75FieldMovesItsOptionsTo92)
{
    auto table = Table("NODE");
    table[138] = 1;
    table[139] = 1;
    auto f = Field();
    PutText(f, 52, "Lang");
    PutText(f, 68, "PRE");
    PutF32(f, 68 + 36, 3.0f);
    ASSERT_EQ(0, Load(Block(Config("Mitte", "", 0), {{table, {f}}}), VersionStrToInt("7.5"))) << Trace();
    const unsigned char* fld = FieldRec(0, 0);
    EXPECT_EQ("Lang", Text(fld, FLD_TITLE_AT));
    EXPECT_EQ("PRE", Text(fld + FLD_OPTIONS_AT, 0));
    EXPECT_FLOAT_EQ(3.0f, F32(fld + FLD_OPTIONS_AT, FOPT_MULTIPLY_AT));
    EXPECT_EQ(0, TableRec(0)[138]);
    EXPECT_EQ(1, I16(TableRec(0), TAB_TYP_AT));

    ASSERT_EQ(0, Load(Block(Config("Neu", "", 0), {{table, {Field()}}}), VersionStrToInt("9.2"))) << Trace();
    EXPECT_EQ(1, TableRec(0)[138]);
    EXPECT_EQ(1, TableRec(0)[139]);
}

// A table of a file before 6.9 that searches existing records also
// appends; from 6.9 on the two switches stand apart. The switches of a 6.8
// table lay at 406 in its options, which lay at 338.
TEST_F(ImexTextConfigTest, SearchExistingAddsAppendBefore69)
{
    struct Case {
        const char* version;
        int16_t search;
        int16_t append;
    };
    const Case cases[] = {{"6.8", 1, 1}, {"6.8", 0, 0}, {"6.9", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " search " + std::to_string(c.search));
        auto table = Table("PIPE");
        PutI16(table, 338 + 406 + 2, c.search);
        ASSERT_EQ(0, Load(Block(Config("Alt", ";", 1), {{table, {Field()}}}), VersionStrToInt(c.version)))
            << Trace();
        const unsigned char* rec = TableRec(0);
        EXPECT_EQ(c.search, I16(rec + TAB_OPTIONS_AT, OPT_SEARCH_AT));
        EXPECT_EQ(c.append, I16(rec + TAB_OPTIONS_AT, OPT_APPEND_AT));
    }
}

// The record sizes the exchange relies on.
TEST_F(ImexTextConfigTest, RecordsHaveTheirStoredSizes)
{
    EXPECT_EQ(2934, IMEXTABLE_REC_SIZE);
    EXPECT_EQ(1220, IMEXTEXTFLD_REC_SIZE);
    EXPECT_EQ(2258, TAB_TEXT_TABLE_SIZE);
    EXPECT_EQ(TAB_TEXT_TABLE_SIZE, TAB_OPTIONS_AT + 1792);
    EXPECT_EQ(IMEXTEXTFLD_REC_SIZE, FLD_OPTIONS_AT + int(FLD_OPTIONS_SIZE));
}

// An unknown tag leaves the type 0 (text 2684) and is written back as it
// was read, so that the table finds its type where the type exists; a
// known type refreshes its tag. A table without a section of its own
// stops the configuration from exporting.
TEST_F(ImexTextConfigTest, TypesComeFromTagsAndUnknownTagsAreKept)
{
    ASSERT_EQ(0, Load(Block(Config("Typen", ";", 1), {{Table("PIPE"), {}}, {Table("XYZ"), {}}}), kCurrent));
    CIMEXTEXTConfig* conf = TextConf();
    PutI16Rec(TableRec(1), TAB_TYP_AT, 2);
    EXPECT_EQ(0, conf->ResolveTableTypes());
    EXPECT_EQ(2, conf->TableTyp(0));
    EXPECT_EQ(0, conf->TableTyp(1));
    EXPECT_EQ(1, conf->CanExport());
    PutI16Rec(TableRec(1), TAB_NO_SECTION_AT, 1);
    EXPECT_EQ(0, conf->CanExport());

    PutI16Rec(TableRec(0), TAB_TYP_AT, 1);
    RawStructArr back;
    ASSERT_EQ(0, Save(back)) << Trace();
    const unsigned char* tables = back.Nested[0].Records.data();
    EXPECT_EQ("NODE", Text(tables, TAB_IDTAG_AT));
    EXPECT_EQ("XYZ", Text(tables + IMEXTABLE_REC_SIZE, TAB_IDTAG_AT));
}

// Table lines show the type's caption (text 100 without type) and, for
// formats 1 and 2, the tag; field lines their column, position and line.
TEST_F(ImexTextConfigTest, ListLinesOfTablesAndFields)
{
    auto table = Table("", "ROHR");
    auto fixed = Field("DN");
    PutI16(fixed, 6, 4);
    PutI16(fixed, 8, 9);
    PutI16(fixed, 10, 1);
    ASSERT_EQ(0, Load(Block(Config("Zeilen", ";", 1), {{table, {fixed}}}), kCurrent));
    char buf[256];
    const std::string none = GetStr1(100);
    EXPECT_EQ(none + " \t\"ROHR\"", std::string(TextConf()->LineText(buf, 0)));
    EXPECT_EQ("DN " + std::string(GetStr1(2998)) + " 5 " + GetStr2(2999) + " 2",
              std::string(Fields(0)->LineText(buf, 0)));
    NetRec()[40] = 0; // fixed columns
    PutI16Rec(NetRec(), 104, 0);
    EXPECT_EQ(none, std::string(TextConf()->LineText(buf, 0)));
    EXPECT_EQ("DN Pos 5-9 " + std::string(GetStr1(2999)) + " 2", std::string(Fields(0)->LineText(buf, 0)));
}

// A new table: type 1 when the next type has no table, one line per
// record, the count read later (-1), append set. The first field of a
// delimited tagged table takes column 1 (column 0 holds the tag), every
// new field the factor 1.
TEST_F(ImexTextConfigTest, NewTablesAndFieldsTakeTheirDefaults)
{
    ASSERT_EQ(0, Load(Block(Config("Neu", ";", 1), {}), kCurrent));
    CIMEXTEXTConfig* conf = TextConf();
    ASSERT_EQ(0, conf->NewEntry("", 0)) << Trace();
    const unsigned char* rec = TableRec(0);
    EXPECT_EQ(1, I16(rec, TAB_TYP_AT));
    EXPECT_EQ("NODE", Text(rec, TAB_IDTAG_AT));
    EXPECT_EQ(1, I16(rec, TAB_LINES_AT));
    EXPECT_EQ(-1, I32(rec, TAB_RECCOUNT_AT));
    EXPECT_EQ(1, I16(rec + TAB_OPTIONS_AT, OPT_APPEND_AT));
    CIMEXTEXTTableFlds* fields = Fields(0);
    ASSERT_NE(nullptr, fields);
    ASSERT_EQ(0, fields->NewEntry("", 0)) << Trace();
    EXPECT_EQ(1, I16(FieldRec(0, 0), FLD_START_AT));
    EXPECT_FLOAT_EQ(1.0f, F32(FieldRec(0, 0) + FLD_OPTIONS_AT, FOPT_MULTIPLY_AT));
}

// A label line of the printed definitions: the label right-aligned in its
// width after the indent, " : " and the value.
std::string DefLine(int indent, int width, int label, const std::string& value)
{
    char text[512];
    std::snprintf(text, sizeof text, "%*s%*s : %s\n", indent, "", width, GetStr1(label), value.c_str());
    return text;
}

std::string Rule(int indent)
{
    return std::string(size_t(indent), ' ') + std::string(size_t(78 - indent), '=') + "\n";
}

// The framed head of a configuration without stamps, of the text kind.
std::string Head(const char* name)
{
    char changed[128];
    std::snprintf(changed, sizeof changed, GetStr1(3273), "", "");
    return Rule(0) + "== " + GetStr1(1100) + " \"" + name + "\"\n" + Rule(0) + changed + "(Typ " + GetStr2(5300) +
           ") \n" + Rule(0);
}

// The printed definition: the head, the file-wide settings as label lines
// (a tab and an empty text by their names, texts in single quotes), and
// before a table's fields its own settings, indented.
TEST_F(ImexTextConfigTest, PrintedDefinitionLines)
{
    auto conf = Config("Druck", "\t", 3);
    PutText(conf, IMEXNET_TABLESEP_AT, "---");
    PutI16(conf, IMEXNET_HEADERLINES_AT, 2);
    conf[IMEXNET_HEADERLINES_AT + 2] = 0xAB; // kept bytes behind the int16 count, no part of it
    PutText(conf, IMEXNET_COMMENT_AT, "#");
    auto table = Table("PIPE", "[R]");
    PutI16(table, TAB_COUNT_FROM_FILE_AT, 1);
    PutI16(table, TAB_COUNT_POS_AT + FLD_START_AT, 8);
    PutI16(table, TAB_COUNT_POS_AT + FLD_END_AT, 10);
    PutI16(table, TAB_COUNT_POS_AT + FLD_LINE_AT, 1);
    PutI16(table, TAB_NO_SECTION_AT, 1);
    ASSERT_EQ(0, Load(Block(conf, {{table, {}}}), kCurrent));
    const auto path = mScratch.path() / "def.txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(0, TextConf()->WriteHeader(file));
    EXPECT_EQ(0, Fields(0)->WriteFieldsHeader(file));
    std::fclose(file);
    const auto quoted = [](const std::string& v) { return "'" + v + "'"; };
    const std::string expected = Head("Druck") + DefLine(0, 26, 1134, quoted(GetStr2(1113))) +
                                 DefLine(0, 26, 1135, "'---'") + DefLine(0, 26, 1101, "2") +
                                 DefLine(0, 26, 1102, GetStr2(1138)) + DefLine(0, 26, 1103, "'.'") +
                                 DefLine(0, 26, 1104, GetStr2(105)) + DefLine(0, 26, 1105, "'#'") + "    " +
                                 std::string(28 - std::strlen(GetStr1(1127)), ' ') + GetStr3(1127) + "\n" +
                                 DefLine(4, 28, 1125, "Ln 1: 8-10") + DefLine(4, 28, 1121, "0") +
                                 DefLine(4, 28, 1120, "1");
    EXPECT_EQ(expected, zlxtest::ScratchDir::read(path));
}

// The whole printed definition of a configuration: per table the framed
// number and element type, the options summary, the table's own lines and
// the framed field list, each field numbered with its list text and its
// options on the line below; a field without options has no such line.
TEST_F(ImexTextConfigTest, PrintedDefinitionOfAConfiguration)
{
    auto table = Table("PIPE", "R");
    PutI16(table, TAB_OPTIONS_AT + OPT_APPEND_AT, 1);
    PutI16(table, TAB_OPTIONS_AT + OPT_SEARCH_AT, 1);
    auto scaled = Field("DN");
    PutF32(scaled, FLD_OPTIONS_AT + FOPT_MULTIPLY_AT, 2.5f);
    PutI16(scaled, FLD_OPTIONS_AT + 58, 1);
    auto plain = Field("KNAM");
    PutF32(plain, FLD_OPTIONS_AT + FOPT_MULTIPLY_AT, 1.0f);
    ASSERT_EQ(0, Load(Block(Config("Netz", ";", 1), {{table, {scaled, plain}}}), kCurrent));
    const auto path = mScratch.path() / "def.txt";
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(0, TextConf()->WriteDefinition(file));
    std::fclose(file);
    char first[256] = {}, second[256] = {};
    Fields(0)->LineText(first, 0);
    Fields(0)->LineText(second, 1);
    const std::string value = GetStr1(3234);
    std::string fields = "        " + std::string(28 - std::strlen(GetStr1(1133)), ' ') + GetStr1(1133) + "\n";
    const std::string expected =
        Head("Netz") + DefLine(0, 26, 1134, std::string("'") + GetStr2(1111) + "'") + DefLine(0, 26, 1101, "0") +
        DefLine(0, 26, 1102, "';'") + DefLine(0, 26, 1103, "'.'") + DefLine(0, 26, 1104, GetStr2(105)) +
        DefLine(0, 26, 1105, GetStr2(100)) + Rule(4) + DefLine(4, 28, 1132, "1") +
        DefLine(4, 28, 1128, ImexTypeName(2)) + Rule(4) + DefLine(4, 28, 1136, "APPEND; SEARCH EXISTING; ") +
        DefLine(4, 28, 1123, "'R'") + DefLine(4, 28, 1121, "0") + DefLine(4, 28, 1120, "1") + Rule(8) + fields +
        Rule(8) + "            1: " + first + "\n" + "               NUM((" + value + "/2.500000) )\n" +
        "            2: " + second + "\n";
    EXPECT_EQ(expected, zlxtest::ScratchDir::read(path));
}

} // namespace
