// Old layers: mask conversions, the names of the replacing layers, and the
// old-types table read from a file made by GDAL, including the upgrade of
// a 16-record table to 20 records (checked with dbfread).
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/OldLayers.h"
#include "SOURCE/tables/Dbf.h"
#include "tests/netmodel/GenParFixture.h"

#include <gtest/gtest.h>

namespace zlxtest {
namespace {

TEST(OldLayersTest, MaskConversions)
{
    COldEbene layer;
    const struct {
        int n;
        uint16_t mask;
    } byNumber[] = {{0, 1}, {1, 1}, {-5, 1}, {3, 4}, {12, 0x800}};
    for (const auto& c : byNumber) {
        layer.SetByNumber(c.n);
        EXPECT_EQ(layer.mMask, c.mask) << c.n;
    }
    const struct {
        uint16_t mask;
        int lowest;
    } lowest[] = {{0x0006, 2}, {0x1000, 0}, {0x0001, 1}, {0x0800, 12}, {0, 0}};
    for (const auto& c : lowest) {
        layer.mMask = c.mask;
        EXPECT_EQ(layer.LowestLayer(), c.lowest) << c.mask;
    }

    OldAbLeiTyps list[MAXSTRTYP + 1] = {};
    std::snprintf(list[0].Code, 8, "HD");
    std::snprintf(list[3].Code, 8, "ND");
    layer.SetByName("nd", list);
    EXPECT_EQ(layer.mMask, 1 << 4);
    layer.SetByName("hd", list);
    EXPECT_EQ(layer.mMask, 2);
    layer.SetByName("XX", list);
    EXPECT_EQ(layer.mMask, 1);
    layer.SetByName("", list);
    EXPECT_EQ(layer.mMask, 1);
}

class OldLayerNamesTest : public GenParFixture {};

TEST_F(OldLayerNamesTest, ProjectNamesOfReplacingLayers)
{
    mTypes = std::make_unique<CElementMngr>();
    mTypes->Add(-1, std::make_unique<CElementDesc>("", 0, 0, nullptr));
    mTypes->Add(-1, std::make_unique<CElementDesc>("NODE", 0, 1001, nullptr));
    mTypes->Add(-1, std::make_unique<CElementDesc>("PIPE", 0, 1002, nullptr));
    mTypes->Add(-1, std::make_unique<CElementDesc>("TEXT", 0, 1030, nullptr));
    mTypes->Add(-1, std::make_unique<CElementDesc>("PICT", 0x100, 1031, nullptr));
    mTypes->Add(-1, std::make_unique<CElementDesc>("CONS", 0, 1005, nullptr));
    gElementMngr = mTypes.get();
    const struct {
        int16_t mngr;
        int index;
        const char* name;
    } cases[] = {
        {2, 1, "$PIPE_1"},         {2, 0, "$PIPE_0"},       {2, 11, "$PIPE_12"},      {5, 10, "$CONS_10"},
        {5, 11, "$CONS_12"},       {1, 1, "$NODES_ISOLATED"}, {1, 2, "$NODES_DISABELT"}, {3, 1, "$TEXT_COMMENTS"},
        {3, 2, "$TEXT_3"},         {4, 1, "$PICT_2"},       {10000, 3, "$DH_SUPPLY"}, {10001, 0, "$DH_RETURN"},
    };
    char out[kOldLayerNameSize];
    for (const auto& c : cases)
        EXPECT_STREQ(OldLayerProjName(c.mngr, c.index, out), c.name) << c.mngr << "/" << c.index;

    const struct {
        int16_t mngr;
        int index;
        const char* text;
    } texts[] = {
        {1, 0, "Standard"}, {1, 1, "Isolierte Knoten"}, {1, 2, "Stillgelegte Knoten"}, {3, 1, "Kommentare"},
        {3, 2, "Ebene 3"},  {4, 1, "Ebene 2"},
    };
    for (const auto& c : texts)
        EXPECT_STREQ(OldLayerText(c.mngr, c.index, out), c.text) << c.mngr << "/" << c.index;
}

class OldTypesTableTest : public GenParFixture {
protected:
    void SetUp() override
    {
        GenParFixture::SetUp();
        ZLX_REQUIRE_ORACLE(kPython);
    }
    void TearDown() override
    {
        gOldTypesFromKnf = 0;
        GenParFixture::TearDown();
    }

    // Records "C<i>", "Typ <i>", flag J for even i.
    std::string MakeOldTypes(int Count)
    {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < Count; ++i)
            rows.push_back({std::string(" c").append(std::to_string(i)) + " ",
                            std::string("Typ ").append(std::to_string(i)), i % 2 ? "n" : "j"});
        return MakeDbfWithGdal("ALTYPEN", {"CODE:C:8", "NAME:C:24", "FLAG:C:1"}, rows);
    }
};

TEST_F(OldTypesTableTest, SixteenRecordsBecomeTwentyOnDisk)
{
    const std::string path = MakeOldTypes(16);
    dfile d;
    ASSERT_EQ(&d, dbfopen(&d, path.c_str(), path.c_str()));
    CNetMngrData data;
    EXPECT_EQ(0, data.ReadOldTypes(&d));
    EXPECT_EQ(0, dbfclose(&d));
    EXPECT_NE(Trace().find("ALTypen wird aktualisiert"), std::string::npos);

    const auto recs = ReadBackWithDbfread(path);
    ASSERT_EQ(recs.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        const int from = k < 6 ? k : k >= 10 ? k - 4 : -1;
        EXPECT_EQ(recs[size_t(k)].at("NAME"), from < 0 ? "" : std::string("Typ ").append(std::to_string(from))) << k;
    }
    for (int k = 0; k < 6; ++k) {
        EXPECT_STREQ(data.mOldLeiTyps[size_t(k)].Code, std::string("C").append(std::to_string(k)).c_str());
        EXPECT_EQ(data.mOldLeiTyps[size_t(k)].LeiFlag, k % 2 ? 0 : 1);
    }
    EXPECT_EQ(data.mOldLeiTyps[6].Name[0], '\0');
    EXPECT_STREQ(data.mOldAbnTyps[0].Name, "Typ 6");
    EXPECT_STREQ(data.mOldAbnTyps[9].Code, "C15");
    EXPECT_EQ(data.mOldAbnTyps[0].AbnFlag, 1);
    EXPECT_EQ(data.mOldAbnTyps[9].AbnFlag, 0);
    EXPECT_EQ(data.mOldAbnTyps[10].Name[0], '\0');

    // The upgraded table reads the same without a further change.
    const std::string upgraded = ScratchDir::read(path);
    ASSERT_EQ(&d, dbfopen(&d, path.c_str(), path.c_str()));
    CNetMngrData again;
    EXPECT_EQ(0, again.ReadOldTypes(&d));
    EXPECT_EQ(0, dbfclose(&d));
    EXPECT_EQ(ScratchDir::read(path), upgraded);
    EXPECT_STREQ(again.mOldAbnTyps[9].Code, "C15");
}

TEST_F(OldTypesTableTest, ReadOnlyTableIsReadInTheNewLayoutUnchanged)
{
    const std::string path = MakeOldTypes(16);
    const std::string before = ScratchDir::read(path);
    dfile d;
    ASSERT_EQ(&d, dbfopen(&d, path.c_str(), nullptr));
    CNetMngrData data;
    EXPECT_EQ(0, data.ReadOldTypes(&d));
    EXPECT_EQ(0, dbfclose(&d));
    EXPECT_EQ(ScratchDir::read(path), before);
    EXPECT_STREQ(data.mOldLeiTyps[5].Name, "Typ 5");
    EXPECT_EQ(data.mOldLeiTyps[7].Name[0], '\0');
    EXPECT_STREQ(data.mOldAbnTyps[0].Name, "Typ 6");
}

TEST_F(OldTypesTableTest, NothingIsReadAfterTheConfigurationOrWithoutATable)
{
    CNetMngrData data;
    EXPECT_EQ(-1, data.ReadOldTypes(nullptr));
    const std::string path = MakeOldTypes(20);
    dfile d;
    ASSERT_EQ(&d, dbfopen(&d, path.c_str(), nullptr));
    gOldTypesFromKnf = 1;
    EXPECT_EQ(0, data.ReadOldTypes(&d));
    EXPECT_EQ(data.mOldLeiTyps[0].Name[0], '\0');
    gOldTypesFromKnf = 0;
    EXPECT_EQ(0, data.ReadOldTypes(&d));
    EXPECT_STREQ(data.mOldLeiTyps[0].Name, "Typ 0");
    EXPECT_STREQ(data.mOldAbnTyps[9].Name, "Typ 19");
    EXPECT_EQ(0, dbfclose(&d));
}

} // namespace
} // namespace zlxtest
