// Record search and comparison operands over element tables built through
// the engine: text operands, numbers by cache type and display precision,
// field tags, the search over every field and the stored search-field
// entries read back by Python's struct module.
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/RecordSearch.h"
#include "SOURCE/tables/SearchOperands.h"
#include "tests/support/Oracle.h"
#include "tests/tables/ElementTablesFixture.h"

#include <fstream>

namespace {

using zlxtest::FieldSpec;
using zlxtest::kPython;
using zlxtest::RunCapture;

class RecordSearchTest : public zlxtest::ElementTablesFixture {
protected:
    void TearDown() override
    {
        gOptnEdi.SearchScope = 0;
        ElementTablesFixture::TearDown();
    }

    // NAME C10, WERT N8.1, MENGE N8.2, ZIEL C10.
    CKyxDbObj* Open(int cachingMode, const std::vector<std::vector<std::string>>& recs)
    {
        const std::vector<FieldSpec> fields{
            {"NAME", 'C', 10, 0}, {"WERT", 'N', 8, 1}, {"MENGE", 'N', 8, 2}, {"ZIEL", 'C', 10, 0}};
        CKyxDbObj* t = AddTable(zlxtest::kNode, fields, recs, nullptr);
        t->SetCachingMode(cachingMode, 0);
        SetupAndOpen(t, mPaths[zlxtest::kNode]);
        if (cachingMode != CACHE_NONE)
            for (int32_t i = 0; i < t->RecCount(); ++i) {
                t->ReadRec(i);
                t->RecToCaches(nullptr);
            }
        return t;
    }
};

TEST_F(RecordSearchTest, TextOperands)
{
    const struct {
        const char* value;
        const char* search;
        int op;
        int match;
        int start, end;
    } cases[] = {
        {"Hauptstr 12", "haupt*", OP_EQUAL, 1, 0, 11},     {"Hauptstr 12", "haupt*", OP_NOTEQUAL, 0, 0, 11},
        {"  abc\t", "ABC", OP_EQUAL, 1, 0, 3},             {"12.5", "9", OP_GREATER, 1, 0, 4},
        {"xyzabc", "ZA", OP_CONTAINS, 1, 2, 4},            {"xyzabc", "qq", OP_NOTCONTAINS, 1, 0, 6},
        {"abcdef", "ABC", OP_BEGINS, 1, 0, 3},             {"abcdef", "DEF", OP_ENDS, 1, 3, 6},
        {"ab", "xxab", OP_ENDS, 0, 0, 2},                  {"ab", "ab", OP_ENDS, 1, 0, 2},
        {"abcdef", "abc", OP_NOTBEGINS, 0, 0, 3},          {"abcdef", "xyz", OP_NOTENDS, 1, 3, 6},
    };
    for (const auto& c : cases) {
        int s = -1;
        int e = -1;
        EXPECT_EQ(MatchesByOperand(c.value, c.search, c.op, &s, &e), c.match) << c.value << " " << c.op;
        EXPECT_EQ(s, c.start) << c.value << " " << c.op;
        EXPECT_EQ(e, c.end) << c.value << " " << c.op;
    }
    for (const char* v : {"abc", "ABD", "", "a*"})
        EXPECT_NE(MatchesByOperand(v, "ab?", OP_EQUAL), MatchesByOperand(v, "ab?", OP_NOTEQUAL)) << v;
}

TEST_F(RecordSearchTest, NumbersCompareByDisplayPrecisionOnlyWhenCached)
{
    CKyxDbObj* cached = Open(CACHE_FULL, {{"A", "12.0", "12.04", "MENGE"}});
    const int16_t wert = cached->FldNo("WERT");
    const int16_t menge = cached->FldNo("MENGE");
    ASSERT_EQ(cached->SizeTyp(wert), TYPFLOAT);
    cached->ReadRec(0);
    static_cast<float*>(cached->Arr(wert))[0] = 12.04f; // shows as 12.0
    EXPECT_FLOAT_EQ(float(cached->GetDouble(wert)), 12.04f);
    EXPECT_EQ(MatchFld(cached, wert, 1, OP_EQUAL, "12", 12.0), 1);
    EXPECT_EQ(MatchFld(cached, wert, 1, OP_NOTEQUAL, "12", 12.0), 0);
    EXPECT_EQ(MatchFld(cached, wert, 1, OP_LESSEQ, "12", 12.0), 1);
    // Two decimals show 12.04 and 12.00: not equal.
    EXPECT_EQ(MatchFld(cached, menge, 1, OP_EQUAL, "12", 12.0), 0);
    // The tag of another field compares with that field of the record.
    EXPECT_EQ(MatchFld(cached, cached->FldNo("ZIEL"), 0, OP_EQUAL, "[FLD:NAME]", 0), 0);
    EXPECT_EQ(MatchFld(cached, menge, 1, OP_EQUAL, "[FLD:WERT]", 0), 1);

    mTables.clear();
    mMngrs.clear();
    CKyxDbObj* plain = Open(CACHE_NONE, {{"A", "12.0", "12.04", "A"}});
    plain->ReadRec(0);
    EXPECT_EQ(MatchFld(plain, plain->FldNo("MENGE"), 1, OP_EQUAL, "12", 12.0), 0);
    EXPECT_EQ(MatchFld(plain, plain->FldNo("ZIEL"), 0, OP_EQUAL, "[FLD:NAME]", 0), 1);
}

TEST_F(RecordSearchTest, FindRecordOverOneFieldAndOverEveryField)
{
    CKyxDbObj* t = Open(CACHE_NONE, {{"X", "1.0", "0.00", "Y"}, {"ABC", "12.0", "0.00", "ABCD"}, {"Q", "5.0", "0.00", "ABC"}});
    const int16_t name = t->FldNo("NAME");
    gTraceLevel = 1;
    EXPECT_EQ(FindRecord(t, name, " abc ", 0, "=", nullptr), 1);
    EXPECT_EQ(t->BigReadOn(), 0);
    EXPECT_EQ(FindRecord(t, name, "zzz", 0, "=", nullptr), -1);
    EXPECT_EQ(t->BigReadOn(), 0);
    EXPECT_EQ(FindRecord(t, name, "abc", 0, "gibt es nicht", nullptr), -1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find(std::string("FindRecord: ")
                             .append(t->Path())
                             .append(", Rec 0 to 3, FldNo 1, SearchStr \"abc\", Operand = =")),
              std::string::npos);
    EXPECT_NE(trace.find("Found Record 1, \"ABC"), std::string::npos);
    EXPECT_NE(trace.find("Not Found"), std::string::npos);
    EXPECT_NE(trace.find("Unbekannter Operand \"gibt es nicht\""), std::string::npos);

    // Every field: the next call from the next field finds the later field
    // of the same record, then the next record.
    gOptnEdi.SearchScope = 2;
    int16_t fld = 0;
    EXPECT_EQ(FindRecord(t, 1, "abc", 0, "beginnt mit", nullptr, &fld, 0, nullptr), 1);
    EXPECT_EQ(fld, name);
    EXPECT_EQ(FindRecord(t, int16_t(fld + 1), "abc", 1, "beginnt mit", nullptr, &fld, 0, nullptr), 1);
    EXPECT_EQ(fld, t->FldNo("ZIEL"));
    EXPECT_EQ(FindRecord(t, int16_t(fld + 1), "abc", 1, "beginnt mit", nullptr, &fld, 0, nullptr), 2);

    // A numeric text with "contains" skips the numeric fields in scope 2.
    EXPECT_EQ(FindRecord(t, 1, "12", 0, "enth\xe4lt", nullptr, &fld, 0, nullptr), -1);
    gOptnEdi.SearchScope = 0;
    EXPECT_EQ(FindRecord(t, t->FldNo("WERT"), "12", 0, "enth\xe4lt", nullptr), 1);
}

TEST_F(RecordSearchTest, SearchValueChecks)
{
    CKyxDbObj* t = Open(CACHE_NONE, {{"A", "1.0", "2.00", "B"}});
    EXPECT_EQ(CheckSearchValue(t, 0, "1", 0), -1);
    EXPECT_EQ(CheckSearchValue(t, 99, "1", 0), -1);
    EXPECT_EQ(CheckSearchValue(t, t->FldNo("WERT"), "abc", 0), -1);
    EXPECT_EQ(CheckSearchValue(t, t->FldNo("WERT"), "12.5", 0), 0);
    EXPECT_EQ(CheckSearchValue(t, t->FldNo("WERT"), "[FLD:MENGE]", 0), 0);
    EXPECT_EQ(CheckSearchValue(t, t->FldNo("NAME"), "anything", 0), 0);
    const std::string trace = Trace();
    for (const char* text : {"Bitte ein Suchfeld", "Feld Nr. 99", "\"abc\" ist kein"})
        EXPECT_NE(trace.find(text), std::string::npos) << text;
    EXPECT_EQ(OperandIndex("<=", 1, 1), OP_LESSEQ);
    EXPECT_EQ(OperandIndex("ENTH\xc4LT", 1, 1), -1);
    EXPECT_EQ(OperandIndex(" Beginnt Mit ", 0, 1), OP_BEGINS);
    OperandIndex("~", 1, 0);
    EXPECT_NE(Trace().find("Erlaubt sind: = <> < <= >= > (Num.)"), std::string::npos);
}

TEST_F(RecordSearchTest, OperandRangesAndOperandsInTexts)
{
    for (int op = 0; op < ALL_OPERANDS; ++op) {
        char text[64];
        OperandText(op, text);
        EXPECT_EQ(OperandNeedsRange(text), op == OP_CONTAINS || op == OP_BEGINS || op == OP_ENDS) << text;
    }
    EXPECT_EQ(OperandNeedsRange(" Enth\xe4lt "), 1);
    EXPECT_EQ(OperandNeedsRange("~"), 0);

    const struct {
        const char* text;
        int at; // -1: none
        int op, len;
    } cases[] = {
        {"DN <= 100", 3, OP_LESSEQ, 2},   {"DN < 100", 3, OP_LESS, 1},      {"a<>b", 1, OP_NOTEQUAL, 2},
        {"x >= 1 und y = 2", 2, OP_GREATEREQ, 2}, {"x = 1 und y >= 2", 12, OP_GREATEREQ, 2},
        {"x > 1 und y < 2", 12, OP_LESS, 1}, // a tie: the lower number
        {"name=wert", 4, OP_EQUAL, 1},
        {"enth\xe4lt abc", -1, -1, 0},   {"", -1, -1, 0},
    };
    for (const auto& c : cases) {
        int op = 99;
        int len = 99;
        const char* p = FindOperandInText(c.text, &op, &len);
        EXPECT_EQ(p ? int(p - c.text) : -1, c.at) << c.text;
        EXPECT_EQ(op, c.op) << c.text;
        EXPECT_EQ(len, c.len) << c.text;
    }
    EXPECT_EQ(FindOperandInText(nullptr, nullptr, nullptr), nullptr);
}

TEST_F(RecordSearchTest, SearchFieldEntriesReadByPythonStruct)
{
    ZLX_REQUIRE_ORACLE(kPython);
    SearchFld e;
    e.FldNo = 3;
    e.AnyOf = 1;
    e.IsNumeric = 1;
    e.Operand = -2;
    e.Value = 12.5;
    std::snprintf(e.Text, sizeof e.Text, "%s", "Hallo");
    unsigned char bytes[SEARCHFLD_SIZE];
    WriteSearchFld(e, bytes);
    const auto file = mScratch.path() / "entry.bin";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    std::string out;
    ASSERT_EQ(RunCapture({kPython, "-c",
                          "import struct,sys; b=open(sys.argv[1],'rb').read(); "
                          "f=struct.unpack('<hhhhd298s', b); "
                          "print(len(b), f[0], f[1], f[2], f[3], f[4], f[5].rstrip(b'\\0').decode())",
                          file.string()},
                         out),
              0);
    EXPECT_EQ(out, "314 3 1 1 -2 12.5 Hallo\n");
    SearchFld back;
    ReadSearchFld(bytes, back);
    EXPECT_EQ(back.Operand, -2);
    EXPECT_DOUBLE_EQ(back.Value, 12.5);
    EXPECT_STREQ(back.Text, "Hallo");
}

} // namespace

namespace {

// The list of all matches of the network-wide scope goes into FIND.TXT:
// the scope's name, the criteria, one line per match and the closing count.
TEST_F(RecordSearchTest, ListOfAllMatchesGoesToFindTxt)
{
    Open(CACHE_NONE, {{"BACH", "1.0", "1.00", "X"}, {"AU", "2.0", "2.00", "BERG"}, {"CHUR", "3.0", "3.00", "Y"}});
    InitLogTypes();
    char operand[64];
    gOptnEdi.SearchScope = 4;
    OperandText(OP_BEGINS, operand);
    StrCopyN(gOptnEdi.SearchOp, operand, sizeof gOptnEdi.SearchOp);
    StrCopyN(gOptnEdi.SearchStr, "B", sizeof gOptnEdi.SearchStr);
    EXPECT_EQ(ListSearchResults(nullptr), 2) << "records 1 and 2 match";
    const std::string find = zlxtest::ScratchDir::read(Temp("FIND.TXT"));
    ASSERT_FALSE(find.empty());
    EXPECT_NE(find.find(GetStr1(7604)), std::string::npos) << "scope name\n" << find;
    EXPECT_NE(find.find(operand), std::string::npos) << find;
    EXPECT_NE(find.find("BACH"), std::string::npos) << find;
    EXPECT_NE(find.find("BERG"), std::string::npos) << find;
    EXPECT_EQ(find.find("CHUR"), std::string::npos) << find;
    FreeLogTypes();
}

} // namespace
