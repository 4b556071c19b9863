// Copying a record between tables of different structure by field names:
// the field matching (order, case, formats, excluded and missing fields),
// the conversions between numbers and texts, the unmatched fields, copies
// of selected fields only, template values and the identifier field, and
// reading one field of a given record.
#include "tests/support/Oracle.h"
#include "tests/tables/TablesFixture.h"

#include "SOURCE/netfiles/DbfRebuild.h"
#include "SOURCE/netfiles/DbfStructCompare.h"
#include "SOURCE/tables/CDbObj.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zlxtest {
namespace {

class CopyRecByNamesTest : public TablesFixture {
protected:
    // The source: other field order, a lower-case name, numbers as texts
    // and a number where the target has a text.
    std::string Source()
    {
        return MakeTable("QUELLE.DBF",
                         {{"ANZ", 'N', 5, 0},
                          {"menge", 'C', 6, 0},
                          {"WERT", 'N', 8, 2},
                          {"NAME", 'C', 12, 0},
                          {"GEHEIM", 'C', 5, 0},
                          {"AKTIV", 'C', 1, 0},
                          {"NULL", 'C', 3, 0},
                          {"NEU", 'C', 4, 0}},
                         {{"   42", "1,5", "    3.50", "Hauptpumpe12", "abc", "J", "0", "xx"},
                          {"   -7", "-2,25", "   -0.50", "Ventil", "def", "n", "abc", "yy"}});
    }
    // The target: FEHLT exists only here, GEHEIM is excluded in some copies.
    std::string Target()
    {
        return MakeTable("ZIEL.DBF",
                         {{"NAME", 'C', 10, 0},
                          {"WERT", 'C', 10, 0},
                          {"MENGE", 'N', 8, 2},
                          {"FEHLT", 'C', 4, 0},
                          {"GEHEIM", 'C', 5, 0},
                          {"AKTIV", 'N', 1, 0},
                          {"NULL", 'N', 4, 0},
                          {"ANZ", 'N', 5, 0}},
                         {{"alt", "alt", "    9.99", "alt", "alt", "0", "   1", "    1"}});
    }
    // The raw text of every field of a record (trailing blanks included).
    static std::vector<std::string> Fields(CDbObj& db, int32_t rec)
    {
        std::vector<std::string> out;
        EXPECT_EQ(0, db.ReadRec(rec));
        dfile* d = db.Dbf();
        for (uint32_t i = 1; i <= d->num_flds; ++i)
            out.emplace_back(d->RecPtr(int(i)), size_t(d->fields[i].fld_len));
        return out;
    }
};

TEST_F(CopyRecByNamesTest, MatchByNameIgnoresCaseAndOrderAndLogsMissingFields)
{
    gTraceLevel = 2;
    const std::string src = Source();
    CDbObj target, source;
    ASSERT_EQ(0, target.Open(Target().c_str(), 1));
    ASSERT_EQ(0, source.Open(src.c_str(), 1));
    const char* const excluded[] = {"GEHEIM", nullptr};
    std::vector<FldMatch> list(9);
    list[4].Selected = 1;
    ASSERT_EQ(0, target.MatchFlds(&source, list.data(), nullptr, excluded));
    struct Expect {
        int src;
        bool fmtDiffers;
    };
    // deletion flag, NAME, WERT, MENGE, FEHLT, GEHEIM, AKTIV, NULL, ANZ
    const Expect expected[] = {{0, false}, {4, true},  {3, true},  {2, true}, {-1, false},
                               {-1, false}, {6, true}, {7, true}, {1, false}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(expected[i].src, list[size_t(i)].SrcNo) << i;
        EXPECT_EQ(expected[i].fmtDiffers, list[size_t(i)].FmtDiffers != 0) << i;
    }
    EXPECT_EQ(1, list[4].Selected);
    const std::string trace = Trace();
    EXPECT_EQ(1, Count(trace, "Field FEHLT        not Found in " + src + "\n"));
    // An excluded field is not looked up at all.
    EXPECT_EQ(0, Count(trace, "Field GEHEIM"));

    // Exclusion compares names exactly, as field references do.
    const char* const lower[] = {"geheim", nullptr};
    ASSERT_EQ(0, target.MatchFlds(&source, list.data(), lower, nullptr));
    EXPECT_EQ(5, list[5].SrcNo);
}

TEST_F(CopyRecByNamesTest, CopyConvertsNumbersAndTextsAndClearsUnmatched)
{
    const std::string src = Source();
    const std::string dst = Target();
    {
        CDbObj target, source;
        ASSERT_EQ(0, target.Open(dst.c_str(), 0));
        ASSERT_EQ(0, source.Open(src.c_str(), 1));
        ASSERT_EQ(0, source.ReadRec(0));
        ASSERT_EQ(0, target.Append(0, 1));
        ASSERT_EQ(0, target.CopyRecByNames(&source, nullptr, 1, 0));
        EXPECT_EQ(1, target.IsModified());
        ASSERT_EQ(0, target.WriteNewRec());
        ASSERT_EQ(0, source.ReadRec(1));
        ASSERT_EQ(0, target.Append(0, 1));
        ASSERT_EQ(0, target.CopyRecByNames(&source, nullptr, 1, 0));
        ASSERT_EQ(0, target.WriteNewRec());
        target.Close();
    }
    CDbObj check;
    ASSERT_EQ(0, check.Open(dst.c_str(), 1));
    ASSERT_EQ(3, check.RecCount());
    // NAME is cut to 10; the number 3.5 is printed with the source's
    // format and trimmed; "1,5" is read as 1.5; FEHLT has no source and is
    // cleared; "J" is a true character; a text reading 0 leaves the number
    // empty; ANZ has equal formats and is copied as text.
    EXPECT_EQ((std::vector<std::string>{"Hauptpumpe", "3.50      ", "    1.50", "    ", "abc  ", "1", "    ",
                                        "   42"}),
              Fields(check, 1));
    // "n" is no true character and reads as 0; "abc" reads as 0 too.
    EXPECT_EQ((std::vector<std::string>{"Ventil    ", "-0.50     ", "   -2.25", "    ", "def  ", " ", "    ",
                                        "   -7"}),
              Fields(check, 2));
    EXPECT_EQ(0, check.GetDel());
    check.Close();

    ZLX_REQUIRE_ORACLE(kPython);
    const char* script = "import sys, dbfread\n"
                         "for r in dbfread.DBF(sys.argv[1]): print(list(r.values()))\n";
    std::string out;
    ASSERT_EQ(0, RunCapture({kPython, "-c", script, dst}, out)) << out;
    EXPECT_NE(std::string::npos, out.find("['Hauptpumpe', '3.50', 1.5, '', 'abc', 1, None, 42]")) << out;
    EXPECT_NE(std::string::npos, out.find("['Ventil', '-0.50', -2.25, '', 'def', None, None, -7]")) << out;
}

TEST_F(CopyRecByNamesTest, UnmatchedFieldsKeptAndSelectedOnly)
{
    const std::string src = Source();
    const std::string dst = Target();
    CDbObj target, source;
    ASSERT_EQ(0, target.Open(dst.c_str(), 0));
    ASSERT_EQ(0, source.Open(src.c_str(), 1));
    ASSERT_EQ(0, source.ReadRec(1));
    const char* const excluded[] = {"GEHEIM", nullptr};
    std::vector<FldMatch> list(9);
    ASSERT_EQ(0, target.MatchFlds(&source, list.data(), excluded, nullptr));
    list[1].Selected = 1; // NAME
    list[3].Selected = 1; // MENGE

    ASSERT_EQ(0, target.ReadRec(0));
    ASSERT_EQ(0, target.CopyRecByNames(&source, list.data(), 0, 1));
    EXPECT_EQ((std::vector<std::string>{"Ventil    ", "alt       ", "   -2.25", "alt ", "alt  ", "0", "   1",
                                        "    1"}),
              Fields(target, 0));

    // Without selection every matched field is copied; unmatched ones
    // (the missing FEHLT, the excluded GEHEIM) keep their values.
    ASSERT_EQ(0, target.CopyRecByNames(&source, list.data(), 0, 0));
    EXPECT_EQ((std::vector<std::string>{"Ventil    ", "-0.50     ", "   -2.25", "alt ", "alt  ", " ", "    ",
                                        "   -7"}),
              Fields(target, 0));
    target.Close();
}

TEST_F(CopyRecByNamesTest, RefusesMissingTables)
{
    CDbObj target, closed;
    ASSERT_EQ(0, target.Open(Target().c_str(), 1));
    std::vector<FldMatch> list(9);
    EXPECT_EQ(-1, target.CopyRecByNames(nullptr, nullptr, 1, 0));
    EXPECT_EQ(-1, target.CopyRecByNames(&closed, nullptr, 1, 0));
    EXPECT_EQ(-1, target.MatchFlds(nullptr, list.data(), nullptr, nullptr));
    EXPECT_EQ(-1, target.MatchFlds(&closed, list.data(), nullptr, nullptr));
    EXPECT_EQ(-1, target.MatchFlds(&target, nullptr, nullptr, nullptr));
    const std::string trace = Trace();
    EXPECT_EQ(2, Count(trace, "*** Internal Error: \"Other->mDbf\""));
    EXPECT_EQ(1, Count(trace, "*** Internal Error: \"mDbf && List\""));
}

TEST_F(CopyRecByNamesTest, TemplateValuesAndIdentifierField)
{
    const std::string src = MakeTable("ALT.DBF", {{"NAME", 'C', 8, 0}}, {{"K1"}});
    const std::string tpl = MakeTable("MUSTER.DBF", {{"NAME", 'C', 8, 0}, {"DN", 'N', 4, 0}, {"ZOLVEXID", 'C', 6, 0}},
                                      {{"", "100", "TPL"}});
    const std::string dst = MakeTable("NEU.DBF", {{"NAME", 'C', 8, 0}, {"DN", 'N', 4, 0}, {"ZOLVEXID", 'C', 6, 0}},
                                      {{"x", "5", "ID0001"}});
    dfile oldT, tplT, newT;
    ASSERT_EQ(&oldT, dbfopen(&oldT, src.c_str(), ""));
    ASSERT_EQ(&tplT, dbfopen(&tplT, tpl.c_str(), ""));
    ASSERT_EQ(&newT, dbfopen(&newT, dst.c_str(), ""));
    ASSERT_EQ(0, dbfreadrec(&oldT, 0));
    ASSERT_EQ(0, dbfreadrec(&tplT, 0));
    ASSERT_EQ(0, dbfreadrec(&newT, 0));
    std::vector<FldMatch> map(4);
    MatchDbfFields(&newT, &oldT, map.data(), nullptr, nullptr);
    char text[300];

    // Unmatched fields take the template's values, matched ones the source's.
    EXPECT_EQ(0, ConvertDbfRecord(&newT, &oldT, map.data(), &tplT, 0, 0, 1, 0));
    EXPECT_STREQ("K1", dbfgetstr(&newT, 1, text));
    EXPECT_STREQ("100", dbfgetstr(&newT, 2, text));
    EXPECT_STREQ("TPL", dbfgetstr(&newT, 3, text));

    // An element type's table gets a new identifier for the record: the
    // record number in hex first (no type prefix without element
    // descriptions), cut to the column; the others converted.
    ASSERT_EQ(0, dbfreadrec(&newT, 0));
    EXPECT_EQ(0, ConvertDbfRecord(&newT, &oldT, map.data(), nullptr, 2, 0, 1, 0));
    EXPECT_STREQ("K1", dbfgetstr(&newT, 1, text));
    EXPECT_STREQ("", dbfgetstr(&newT, 2, text));
    EXPECT_STREQ("000001", dbfgetstr(&newT, 3, text));

    // A mapping entry beyond the source's fields copies nothing.
    map[2].SrcNo = 7;
    ASSERT_EQ(0, dbfreadrec(&newT, 0));
    EXPECT_EQ(-1, ConvertDbfRecord(&newT, &oldT, map.data(), nullptr, 0, 0, 0, 0));
    EXPECT_STREQ("5", dbfgetstr(&newT, 2, text));
    EXPECT_EQ(0, dbfclose(&oldT));
    EXPECT_EQ(0, dbfclose(&tplT));
    EXPECT_EQ(0, dbfclose(&newT));
}

TEST_F(CopyRecByNamesTest, FieldOfAGivenRecord)
{
    CDbObj db;
    ASSERT_EQ(0, db.Open(Source().c_str(), 1));
    char text[255] = "old";
    CFldRef name("NAME");
    EXPECT_STREQ("Ventil", db.sGetRecFld(1, name, text));
    EXPECT_EQ(1, db.CurRec());
    CFldRef missing("FEHLT");
    EXPECT_STREQ("", db.sGetRecFld(0, missing, text));
    EXPECT_EQ(0, db.CurRec());
}

} // namespace
} // namespace zlxtest
