// Calculated and pseudo fields of element tables, and the element table's
// description array: numbering, reading, writing through the operator,
// read-only fields whose operator cannot be inverted, user definitions that
// replace static ones, and the name index.
#include "SOURCE/editor/CalcFldEval.h"
#include "tests/tables/ElementTablesFixture.h"

#include <cstring>

namespace zlxtest {
namespace {

ExtractDef CalcDef(const char* Name, const char* Fld, const char* Op, const char* Fix)
{
    ExtractDef d;
    d.Desc.Ref.Set(Name, 0);
    std::snprintf(d.Desc.Text, sizeof d.Desc.Text, "%s", Name);
    d.Op[0].FldRef.Set(Fld, 0);
    std::snprintf(d.Op[0].OpText, sizeof d.Op[0].OpText, "%s", Op);
    std::snprintf(d.Op[0].FixText, sizeof d.Op[0].FixText, "%s", Fix);
    return d;
}

class CalcFldTest : public ElementTablesFixture {
protected:
    CKyxDbObj* Pipes(const std::vector<ExtractDef>& Calcs, const std::vector<std::vector<std::string>>& Recs)
    {
        mCalcs = Calcs;
        mCalcs.emplace_back();
        CKyxDbObj* t = AddTable(kPipe, PipeFields(), Recs, nullptr, nullptr, mCalcs.data());
        SetupAndOpen(t, mPaths[kPipe]);
        return t;
    }
    std::vector<ExtractDef> mCalcs;
};

TEST_F(CalcFldTest, PseudoFieldsEndEveryTable)
{
    CKyxDbObj* t = Pipes({}, {});
    const int n = t->FldCount();
    EXPECT_STREQ(t->FldName(int16_t(n - 2)), "!RECCOUNT");
    EXPECT_STREQ(t->FldName(int16_t(n - 1)), "!DELETED");
    EXPECT_STREQ(t->FldName(int16_t(n)), "!RECNO");
    EXPECT_EQ(Text(t, "!RECCOUNT"), "0");
    EXPECT_EQ(t->FldDesc(int16_t(n - 1))->Editable, 1);
    EXPECT_EQ(t->FldDesc(int16_t(n))->Origin, 0x50);
    EXPECT_STREQ(t->FldDesc(int16_t(n - 1))->Unit, "*");
}

TEST_F(CalcFldTest, RecNoAndDeletionMark)
{
    CKyxDbObj* t = Pipes({}, {{"1", "2", "3"}, {"2", "3", "4"}});
    t->ReadRec(0);
    EXPECT_EQ(Text(t, "!RECNO"), "1");
    EXPECT_EQ(Text(t, "!RECCOUNT"), "2");
    const int16_t del = t->FldNo("!DELETED");
    t->PutText(del, "*");
    EXPECT_EQ(t->GetDel(), 1);
    EXPECT_EQ(Text(t, "!DELETED"), "*");
    t->PutText(del, "nein");
    EXPECT_EQ(t->GetDel(), 0);
    EXPECT_EQ(Text(t, "!DELETED"), "");
}

TEST_F(CalcFldTest, MillimetresOverMetresReadAndWrite)
{
    CKyxDbObj* t = Pipes({CalcDef("LAENGE_MM", "LAENGE", "*", "1000")}, {{"1", "2", "1.234"}});
    t->ReadRec(0);
    const int16_t mm = t->FldNo("LAENGE_MM");
    ASSERT_GT(mm, 6);
    EXPECT_EQ(t->FldTyp(mm), 'N');
    EXPECT_DOUBLE_EQ(t->GetDouble(mm), 1234.0);
    EXPECT_EQ(t->FldDesc(mm)->Editable, 1);
    EXPECT_EQ(t->FldDesc(mm)->Origin, 0x10);
    t->PutText(mm, "2500");
    EXPECT_DOUBLE_EQ(t->GetDouble(t->FldNo("LAENGE")), 2.5);
}

TEST_F(CalcFldTest, OperatorsWithoutInverseAreReadOnly)
{
    // "/" by 0 reads the operand unchanged and must not store 0 into it; a
    // power or a minimum has no inverse at all.
    CKyxDbObj* t = Pipes({CalcDef("DIV0", "LAENGE", "/", "0"), CalcDef("POW", "LAENGE", "^", "2"),
                          CalcDef("MIN", "LAENGE", "<", "1"), CalcDef("DIV2", "LAENGE", "/", "2")},
                         {{"1", "2", "3"}});
    t->ReadRec(0);
    EXPECT_DOUBLE_EQ(t->GetDouble(t->FldNo("DIV0")), 3.0);
    EXPECT_DOUBLE_EQ(t->GetDouble(t->FldNo("POW")), 9.0);
    for (const char* name : {"DIV0", "POW", "MIN"}) {
        EXPECT_EQ(t->FldDesc(t->FldNo(name))->Editable, 0) << name;
        t->PutText(t->FldNo(name), "7");
        EXPECT_DOUBLE_EQ(t->GetDouble(t->FldNo("LAENGE")), 3.0) << name;
    }
    EXPECT_EQ(t->FldDesc(t->FldNo("DIV2"))->Editable, 1);
    t->PutText(t->FldNo("DIV2"), "5");
    EXPECT_DOUBLE_EQ(t->GetDouble(t->FldNo("LAENGE")), 10.0);
}

TEST_F(CalcFldTest, SecondFieldUsesFirstNeverTheOtherWay)
{
    ExtractDef first = CalcDef("A2", "B2", "*", "2");
    ExtractDef second = CalcDef("B2", "A2", "+", "1");
    CKyxDbObj* t = Pipes({first, second, CalcDef("C2", "LAENGE", "*", "2")}, {{"1", "2", "4"}});
    t->ReadRec(0);
    EXPECT_EQ(Text(t, "A2"), "");
    EXPECT_EQ(t->CalcDef(t->FldNo("B2"))->Op[0].FldNo, t->FldNo("A2"));
}

TEST_F(CalcFldTest, UserDefinitionEqualToStaticReplacesIt)
{
    CKyxDbObj* t = Pipes({CalcDef("LAENGE_MM", "LAENGE", "*", "1000")}, {{"1", "2", "1"}});
    std::vector<ExtractDef> user = {CalcDef("MILLI", "laenge", "*", "1000"), ExtractDef()};
    EXPECT_EQ(t->ReSetup(nullptr, 0, 0, user.data(), 0), 0);
    EXPECT_GT(t->FldNo("MILLI"), 0);
    EXPECT_EQ(t->FldNo("LAENGE_MM"), 0);
    std::vector<ExtractDef> other = {CalcDef("KM", "LAENGE", "/", "1000"), ExtractDef()};
    EXPECT_EQ(t->ReSetup(nullptr, 0, 0, other.data(), 0), 0);
    EXPECT_GT(t->FldNo("KM"), 0);
    EXPECT_GT(t->FldNo("LAENGE_MM"), 0);
}

TEST_F(CalcFldTest, DescriptionArrayAndNameIndex)
{
    CKyxDbObj* t = Pipes({CalcDef("LAENGE", "ANFNR", "+", "0")}, {{"1", "2", "3"}});
    EXPECT_STREQ(t->FldName(0), "*");
    EXPECT_STREQ(t->FldDesc(0)->Text, "Deleted?");
    EXPECT_EQ(t->FldNoValid(0, 1), 1);
    EXPECT_EQ(t->FldNo("LAENGE"), 3);
    EXPECT_EQ(t->FldNo("laenge"), 0);
    // The calculated field named like a column is reported and kept.
    EXPECT_GE(Count(Trace(), "wie eine Spalte der Tabelle"), 1);
    EXPECT_STREQ(t->FldName(7), "LAENGE");
    EXPECT_EQ(t->FldNoValid(int16_t(t->FldCount() + 1), 1), 0);
}

TEST_F(CalcFldTest, TextOperandsAreJoined)
{
    ExtractDef d = CalcDef("NAMEN", "ANFNR", "", "");
    d.Op[1].FldRef.Set("IMEXSTATE", 0);
    std::snprintf(d.Op[1].OpText, sizeof d.Op[1].OpText, "+");
    std::snprintf(d.Op[1].FixText, sizeof d.Op[1].FixText, "!");
    std::snprintf(d.CombOp, sizeof d.CombOp, "+");
    ExtractDef sum = CalcDef("SUMME", "ANFNR", "", "");
    sum.Op[1].FldRef.Set("ENDNR", 0);
    std::snprintf(sum.CombOp, sizeof sum.CombOp, "*");
    CKyxDbObj* t = Pipes({d, sum}, {{"7", "6", "1", "", "", "x"}});
    t->ReadRec(0);
    EXPECT_EQ(t->FldTyp(t->FldNo("NAMEN")), 'C');
    EXPECT_EQ(Text(t, "NAMEN"), "7x!");
    EXPECT_DOUBLE_EQ(t->GetDouble(t->FldNo("SUMME")), 42.0);
    EXPECT_EQ(t->FldDesc(t->FldNo("SUMME"))->Editable, 0);
}

} // namespace
} // namespace zlxtest
