// Field descriptions: conversion of a definition, definitions from static
// records, copying and merging static record lists, value limits, the
// general-parameter lookup and the record safe.
#include "SOURCE/tables/FldLimits.h"
#include "tests/tables/FieldTypesFixture.h"

namespace {

class FldDescs : public zlxtest::FieldTypesFixture {};

TEST_F(FldDescs, ConversionFromTheOptionBits)
{
    struct Case {
        uint32_t flags;
        uint8_t dateStamp, editable, calcMode, absVal, showDB, showGraf;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0, 0, 0},
        {0x1801, 1, 1, 0, 0, 0, 0},
        {0x2, 0, 0, 0, 0, 0, 0},
        {0x4, 0, 1, 1, 0, 0, 0},
        {0x8 | 0x4, 0, 1, 2, 0, 0, 0},
        {0x10 | 0x4, 0, 1, 3, 0, 0, 0},
        {0x20 | 0x40 | 0x80, 0, 1, 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        CDefaultFldDef def;
        def.Ref.Set("F", 2);
        def.Flags = c.flags;
        def.Editable = 7;
        const OneObjFld d = DefToFldDesc(def);
        EXPECT_EQ(d.DateStamp, c.dateStamp) << c.flags;
        EXPECT_EQ(d.Editable, c.editable) << c.flags;
        EXPECT_EQ(d.CalcMode, c.calcMode) << c.flags;
        EXPECT_EQ(d.AbsVal, c.absVal) << c.flags;
        EXPECT_EQ(d.ShowDB, c.showDB) << c.flags;
        EXPECT_EQ(d.ShowGraf, c.showGraf) << c.flags;
        EXPECT_STREQ(d.Ref.Name(), "F");
    }

    const StaticFldDesc rec{&zlxtest::gRefKnam, 0x1FF, "KNAM", 0x35, "leer", &zlxtest::gRefKnam2};
    const CDefaultFldDef plain = FldDefFromStatic(rec, 0);
    EXPECT_STREQ(plain.Text, "KNAM");
    EXPECT_EQ(plain.CacheTyp, 5);
    EXPECT_EQ(uint8_t(plain.OldNo), 0xFF);
    EXPECT_EQ(plain.Origin, FLDORIGIN_DEFS);
    EXPECT_EQ(plain.GlobalRef1, nullptr);
    const CDefaultFldDef full = FldDefFromStatic(rec, 1);
    EXPECT_EQ(full.GlobalRef1, &zlxtest::gRefKnam);
    EXPECT_EQ(full.GlobalRef2, &zlxtest::gRefKnam2);
    CDefaultFldDef copy = full;
    copy.LongText = "lang";
    CDefaultFldDef second = copy;
    EXPECT_EQ(second.LongText, "lang");
}

TEST_F(FldDescs, StaticListsCopyAndMerge)
{
    EXPECT_EQ(CountStaticFldDescs(zlxtest::kNodeRecs), 5);
    EXPECT_TRUE(CopyStaticFldDescs(nullptr).empty());
    auto copy = CopyStaticFldDescs(zlxtest::kPipeRecs);
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[2].Name, nullptr);

    CFldRef extra("EXTRA");
    const StaticFldDesc second[] = {
        {&extra, 0, "knam", 3, nullptr, nullptr}, // present in other case: references and cache type
        {nullptr, 0, "NEWFLD", 2, nullptr, nullptr},
        {nullptr, 0, "newfld", 0, nullptr, nullptr},
        {},
    };
    auto merged = MergeStaticFldDescs(zlxtest::kNodeRecs, second);
    ASSERT_EQ(merged.size(), 7u);
    EXPECT_STREQ(merged[0].Name, "KNAM");
    EXPECT_EQ(merged[0].GlobalRef2, &extra);
    EXPECT_EQ(merged[0].CacheTyp(), 3);
    EXPECT_STREQ(merged[5].Name, "NEWFLD");
    EXPECT_EQ(merged[6].Name, nullptr);

    // Conflicts are reported and the merge goes on.
    const StaticFldDesc clash[] = {
        {&extra, 0, "ZUFLUSS", 2, nullptr, &extra},
        {},
    };
    auto m2 = MergeStaticFldDescs(zlxtest::kNodeRecs, clash);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("! (pall->GlobalRef2 && p->GlobalRef1)"), std::string::npos);
    EXPECT_NE(trace.find("! (p->GlobalRef2)"), std::string::npos);
    EXPECT_NE(trace.find("! (p->CacheTyp && pall->CacheTyp && p->CacheTyp != pall->CacheTyp)"), std::string::npos);
    EXPECT_EQ(m2[2].CacheTyp(), 2);
    EXPECT_EQ(m2.size(), 6u);

    // The element type merges a second list into its own.
    gElementMngr->Get(2)->AddStaticFldDescs(second);
    EXPECT_EQ(CountStaticFldDescs(gElementMngr->Get(2)->StaticFldDescs()), 4);
    gElementMngr->Get(3)->AddStaticFldDescs(second);
    EXPECT_NE(Trace().find("mStaticFldDescs && StaticFldDescs2"), std::string::npos);
}

TEST_F(FldDescs, ValueLimits)
{
    gApplSetup.MinMaxCount = 4;
    gApplSetup.MinMaxPairs[3][0] = -5.0f;
    gApplSetup.MinMaxPairs[3][1] = 95.0f;
    OneObjFld d;
    float lo = 0;
    float hi = 0;
    EXPECT_EQ(GetMinMax(d, &lo, &hi), 0);
    d.HasMinMax = 1;
    d.Min = 1.0f;
    d.Max = 2.0f;
    EXPECT_EQ(GetMinMax(d, &lo, &hi), 1);
    EXPECT_FLOAT_EQ(lo, 1.0f);
    EXPECT_FLOAT_EQ(hi, 2.0f);
    d.MinMaxNo = 3;
    EXPECT_EQ(GetMinMax(d, &lo, &hi), 1);
    EXPECT_FLOAT_EQ(lo, -5.0f);
    EXPECT_FLOAT_EQ(hi, 95.0f);
    d.MinMaxNo = 5;
    lo = hi = 0;
    EXPECT_EQ(GetMinMax(d, &lo, &hi), 0);
    EXPECT_NE(Trace().find("Def.MinMaxNo <= gApplSetup.MinMaxCount"), std::string::npos);
    gApplSetup.MinMaxCount = 0;
}

TEST_F(FldDescs, GeneralParametersAndRecordSafe)
{
    OpenNetwork({{{"KNAM", 'C', 8, 0}},
                 {{"ANFNAM", 'C', 8, 0}},
                 {{"X", 'C', 1, 0}},
                 {{"MEDI", 'C', 1, 0}, {"KTEX", 'C', 20, 0}}});
    EXPECT_EQ(GetGenParFldNo(1, Table(4)), 2);
    EXPECT_EQ(GetGenParFldNo(3, Table(4)), 1);
    EXPECT_EQ(GetGenParFldNo(150, Table(4)), 0); // the table lacks PMINISERR
    EXPECT_EQ(GetGenParFldNo(77, Table(4)), 0);
    EXPECT_EQ(DbHasFld(Table(4), CFldRef("KTEX")), 1);
    CFldRef keep("MEDI", 9);
    EXPECT_EQ(DbHasFld(Table(1), keep), 0);
    EXPECT_EQ(keep.FldNo(), 9);

    CDbObj* t = Table(4);
    ASSERT_EQ(t->Append(0, 0), 0);
    t->PutText(2, "vorher");
    CRecSafe safe(t);
    EXPECT_EQ(safe.Restore(), -1);
    EXPECT_EQ(safe.Save(), 0);
    t->PutText(2, "nachher");
    EXPECT_EQ(safe.Save(), -1);
    EXPECT_NE(Trace().find("! mSafeData"), std::string::npos);
    EXPECT_EQ(safe.Restore(), 0);
    char text[256];
    EXPECT_STREQ(t->GetText(2, text), "vorher");
    EXPECT_EQ(safe.Drop(), 0);
    EXPECT_EQ(safe.Save(), 0);
}

} // namespace
