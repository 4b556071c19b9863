// The result-field maps against the registry of automatically calculated
// fields: each map entry points at the registry entry of its index (236
// skipped), and after registration the registry holds the map's column
// names, value types and element types; registering an index twice or out
// of range is an internal error that stops the registration.
#include "SOURCE/calcrun/AutoCalcFlds.h"
#include "SOURCE/netmodel/StaticFldLists.h"
#include "SOURCE/tables/DefaultFldDef.h"
#include "tests/base/BaseFixture.h"

#include <cstdio>
#include <string>

namespace {

struct MapCase {
    int Typ;
    int Base;
    int Count;
};

const MapCase kMaps[] = {
    {1, 0, 21},   {2, 40, 8},    {3, 60, 4},    {4, 80, 4},    {7, 100, 5},
    {31, 120, 4}, {56, 140, 4},  {50, 160, 4},  {5, 180, 5},   {69, 200, 39},
};

int RegistryIndex(const MapCase& m, int Position)
{
    const int index = m.Base + Position;
    return m.Typ == 69 && index >= 236 ? index + 1 : index;
}

class ResultFldMaps : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        if (!gAutoCalcFlds.mData[0].mUsed) {
            ASSERT_EQ(RegisterAutoCalcFields(), 0);
        }
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }
};

TEST_F(ResultFldMaps, EntriesPointAtTheirRegistryEntries)
{
    int total = 0;
    for (const MapCase& m : kMaps) {
        SCOPED_TRACE("Typ " + std::to_string(m.Typ));
        const StaticFldDesc* map = TypeResultFlds(m.Typ);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(CountStaticFldDescs(map), m.Count);
        for (int i = 0; i < m.Count; ++i) {
            const StaticFldDesc& d = map[i];
            const CAutoCalcFld& entry = gAutoCalcFlds.mData[RegistryIndex(m, i)];
            EXPECT_EQ(d.GlobalRef1, &entry.mFld) << d.Name;
            EXPECT_EQ(entry.mUsed, 1) << d.Name;
            EXPECT_STREQ(entry.mFld.Name(), d.Name);
            EXPECT_EQ(entry.mTyp, m.Typ) << d.Name;
            EXPECT_EQ(entry.mCacheTyp, int(d.CacheTyp())) << d.Name;
            EXPECT_EQ(d.OldNo, 0);
            EXPECT_EQ(d.ZeroText, nullptr);
            EXPECT_EQ(d.GlobalRef2, nullptr);
        }
        total += m.Count;
    }
    EXPECT_EQ(total, 98);
    for (int t = 0; t < 128; ++t) {
        bool mapped = false;
        for (const MapCase& m : kMaps)
            mapped = mapped || m.Typ == t;
        if (!mapped) {
            EXPECT_EQ(TypeResultFlds(t), nullptr) << "Typ " << t;
        }
    }
}

TEST_F(ResultFldMaps, MeasuringPointsSkipIndex236)
{
    const StaticFldDesc* map = TypeResultFlds(69);
    EXPECT_STREQ(map[35].Name, "SUMMAND");
    EXPECT_EQ(map[35].GlobalRef1, &gAutoCalcFlds.mData[235].mFld);
    EXPECT_STREQ(map[36].Name, "GEOH");
    EXPECT_EQ(map[36].GlobalRef1, &gAutoCalcFlds.mData[237].mFld);
    EXPECT_EQ(map[38].GlobalRef1, &gAutoCalcFlds.mData[239].mFld);
    EXPECT_EQ(gAutoCalcFlds.mData[236].mUsed, 0);
    EXPECT_STREQ(gAutoCalcFlds.mData[236].mFld.Name(), "");
}

TEST_F(ResultFldMaps, RegistryHoldsExactlyTheMappedEntries)
{
    int used = 0;
    for (const CAutoCalcFld& e : gAutoCalcFlds.mData)
        used += e.mUsed;
    EXPECT_EQ(used, 98);
    for (int i : {21, 39, 48, 64, 105, 124, 185, 240, 254})
        EXPECT_EQ(gAutoCalcFlds.mData[i].mUsed, 0) << i;
}

// The flags: deviations only for state estimation, the fittings' deviations
// derived from the pipe entries of their names.
TEST_F(ResultFldMaps, RegistryFlags)
{
    struct Case {
        int Index;
        const char* Name;
        int Flags;
    };
    const Case cases[] = {
        {0, "SIGMAP", AUTOCALCF_STATEEST},
        {11, "PMESS", 0},
        {12, "PLIMITLOW", 0},
        {13, "PLIMITHIGH", AUTOCALCF_STATEEST},
        {16, "BERSTATUS", 0},
        {20, "N2", 0},
        {40, "SIGMAFLOW", AUTOCALCF_STATEEST},
        {47, "TRASSE", 0},
        {60, "SIGMAFLOW", AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
        {104, "ACCLASS", 0},
        {163, "SIGMACONDE", AUTOCALCF_DERIVED | AUTOCALCF_STATEEST},
        {183, "FEUCHTE", AUTOCALCF_STATEEST},
        {239, "MINVALUE", 0},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(gAutoCalcFlds.mData[c.Index].mFld.Name(), c.Name);
        EXPECT_EQ(gAutoCalcFlds.mData[c.Index].mFlags, c.Flags) << c.Index;
    }
}

TEST_F(ResultFldMaps, RegisteringTwiceStopsAtTheFirstEntry)
{
    const CAutoCalcFld before = gAutoCalcFlds.mData[0];
    EXPECT_EQ(RegisterAutoCalcFields(), -1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("! mData[0].mUsed"), std::string::npos);
    EXPECT_NE(trace.find("Indexnumber already assigned"), std::string::npos);
    EXPECT_EQ(trace.find("! mData[1].mUsed"), std::string::npos);
    EXPECT_STREQ(gAutoCalcFlds.mData[0].mFld.Name(), before.mFld.Name());
    EXPECT_EQ(gAutoCalcFlds.mData[0].mTyp, before.mTyp);
}

TEST_F(ResultFldMaps, IndexOutOfRange)
{
    EXPECT_EQ(gAutoCalcFlds.Register(AUTOCALCF_MAXFLDS, 1, "X", 4, 0), -1);
    EXPECT_EQ(gAutoCalcFlds.Register(-1, 1, "X", 4, 0), -1);
    const std::string trace = Trace();
    EXPECT_NE(trace.find("255 < AUTOCALCF_MAXFLDS"), std::string::npos);
    EXPECT_NE(trace.find("Indexnumber too high"), std::string::npos);
    EXPECT_NE(trace.find("-1 >= 0"), std::string::npos);
    // A free index takes a registration.
    EXPECT_EQ(gAutoCalcFlds.Register(236, 69, "SPARE", 4, 0), 0);
    EXPECT_STREQ(gAutoCalcFlds.mData[236].mFld.Name(), "SPARE");
    gAutoCalcFlds.mData[236] = CAutoCalcFld{};
}

} // namespace
