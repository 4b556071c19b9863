// The stored form of a field-list entry: 528 bytes with every value at its
// offset, little-endian, and read back unchanged.
#include "SOURCE/conflists/ObjectFldListDef.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

using Record = std::array<uint8_t, kObjFldDefSize>;

uint32_t Le(const Record& r, size_t at, size_t n)
{
    uint32_t v = 0;
    for (size_t i = 0; i < n; ++i)
        v |= uint32_t(r[at + i]) << (8 * i);
    return v;
}

std::string TextAt(const Record& r, size_t at)
{
    return std::string(reinterpret_cast<const char*>(&r[at]));
}

// A calculated column with every field set to a value of its own.
ObjFldDef SampleDef()
{
    ObjFldDef e;
    OneObjFld& d = e.Def.Desc;
    d.Ref.Set("DRUCKDIFF", 7);
    d.DbTyp = 'N';
    d.Len = 12;
    d.Dec = 3;
    d.CacheTyp = 5;
    d.OldNo = 9;
    std::strcpy(d.Unit, "bar");
    std::strcpy(d.Text, "Druckdifferenz");
    d.DateStamp = 1;
    d.Editable = 1;
    d.DispGroup = 16;
    d.CalcMode = 3;
    d.MinMaxNo = 4;
    d.ShowGraf = 1;
    d.HasMinMax = 1;
    d.Min = -1.5f;
    d.Max = 250.0f;
    d.Origin = FLDSTATE_CALC | FLDSTATE_FREEFORMAT;
    d.ScnFlags = 0x800;
    d.DispDec = -1;
    d.Flags = 0x1801 | 0x4000;
    std::strcpy(d.PlotText, "dp");
    e.Carried103 = {1, 2, 3, 4, 5};
    e.Carried117 = 0x17;
    e.Carried127 = 0x27;
    e.Carried130 = {0x30, 0x31, 0x32, 0x33};
    e.Carried135 = 0x35;
    e.StdValues = {-2, 0x12345678};
    ExtractOperand& a = e.Def.Op[0];
    a.FldRef.Set("PRECH", 4);
    a.Value16 = -3;
    a.FldNo = 11;
    a.OpPresent = 1;
    std::strcpy(a.FixText, "1,5");
    a.FixVal = 1.5;
    std::strcpy(a.OpText, "*");
    e.Def.Op[1].FldRef.Set("PRECH2", 0);
    std::strcpy(e.Def.CombOp, "-");
    std::strcpy(e.Kinds, "GW*");
    e.KindLen = {10, 12, 8};
    e.KindDec = {2, 0, 3};
    return e;
}

TEST(ObjFldDefRecord, EveryValueStandsAtItsOffset)
{
    Record r{};
    StoreObjFldDef(SampleDef(), r);
    EXPECT_EQ("DRUCKDIFF", TextAt(r, 0));
    struct Case {
        size_t at, size;
        uint32_t value;
    };
    const Case cases[] = {
        {32, 2, 7},       {34, 1, 'N'},      {35, 1, 12},        {36, 1, 3},         {37, 1, 5},
        {38, 1, 9},       {103, 1, 1},       {107, 1, 5},        {108, 1, 1},        {110, 1, 16},
        {111, 1, 3},      {113, 1, 4},       {114, 1, 0},        {115, 1, 1},        {116, 1, 1},
        {117, 1, 0x17},   {118, 4, 0xBFC00000}, {122, 4, 0x437A0000}, {126, 1, 0x90},  {127, 1, 0x27},
        {128, 2, 0x800},  {130, 4, 0x33323130}, {134, 1, 0xFF},   {135, 1, 0x35},     {136, 4, 0x5801},
        {156, 4, 0xFFFFFFFE}, {160, 4, 0x12345678},
        // operand 1 at 164, operand 2 at 280
        {196, 2, 4},      {198, 2, 0xFFFD},  {200, 2, 11},       {202, 2, 1},        {238, 4, 0},
        {242, 4, 0x3FF80000}, {246, 1, '*'}, {312, 2, 0},
        // kinds and their formats
        {432, 2, 10},     {434, 2, 12},      {436, 2, 8},        {480, 2, 2},        {484, 2, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, Le(r, c.at, c.size)) << "offset " << c.at;
    EXPECT_EQ("bar", TextAt(r, 39));
    EXPECT_EQ("Druckdifferenz", TextAt(r, 55));
    EXPECT_EQ("dp", TextAt(r, 140));
    EXPECT_EQ("PRECH", TextAt(r, 164));
    EXPECT_EQ("1,5", TextAt(r, 204));
    EXPECT_EQ("PRECH2", TextAt(r, 280));
    EXPECT_EQ("-", TextAt(r, 396));
    EXPECT_EQ("GW*", TextAt(r, 408));
    EXPECT_EQ(0, r[411]); // the kind letters end with a NUL
}

TEST(ObjFldDefRecord, ReadsBackWhatItWrote)
{
    Record first{};
    StoreObjFldDef(SampleDef(), first);
    ObjFldDef back;
    LoadObjFldDef(first, back);
    Record second{};
    StoreObjFldDef(back, second);
    EXPECT_EQ(first, second);
    EXPECT_STREQ("DRUCKDIFF", back.Name());
    EXPECT_EQ(7, back.Def.Desc.Ref.FldNo());
    EXPECT_FLOAT_EQ(-1.5f, back.Def.Desc.Min);
    EXPECT_DOUBLE_EQ(1.5, back.Def.Op[0].FixVal);
    EXPECT_TRUE(back.IsCalc());
}

TEST(ObjFldDefRecord, OverlongStoredTextsAreCutAndTerminated)
{
    Record r{};
    std::memset(r.data(), 'A', 32);   // a name without terminator
    std::memset(&r[408], 'W', 24);    // kind letters without terminator
    ObjFldDef e;
    LoadObjFldDef(r, e);
    EXPECT_EQ(30u, std::strlen(e.Name()));
    EXPECT_EQ(23u, std::strlen(e.Kinds));
}

} // namespace
