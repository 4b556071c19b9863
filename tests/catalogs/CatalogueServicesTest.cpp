// The catalogue services the element classes use, over tables written by
// python3-dbf: the level and volume of the tank types of each shape, the
// path of a catalogue table in the master directory, and the sorted view
// of a table filling a kit list with its preselected and selected keys.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/SortDBF.h"
#include "SOURCE/catalogs/TankTypes.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Writes one dBASE III table with python3-dbf: fields in its notation,
// rows as Python literals.
void WriteDbf(const std::filesystem::path& file, const std::string& fields, const std::vector<std::string>& rows)
{
    static const char* const kScript = R"(
import sys, dbf
t = dbf.Table(sys.argv[1], sys.argv[2], dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
for r in sys.argv[3:]:
    t.append(eval(r))
t.close()
)";
    std::vector<std::string> argv = {zlxtest::kPython, "-c", kScript, file.string(), fields};
    argv.insert(argv.end(), rows.begin(), rows.end());
    std::string out;
    ASSERT_EQ(0, zlxtest::RunCapture(argv, out)) << out;
}

class CatalogueServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path();
        BuildTypeTableList();
    }
    void TearDown() override
    {
        DeleteTypeTableList();
        gApplSetup.MASTERDir = mSavedMaster;
    }
    zlxtest::ScratchDir mScratch;
    std::filesystem::path mSavedMaster;
};

std::string Points(std::initializer_list<double> values)
{
    std::string s;
    size_t n = 0;
    for (double v : values) {
        s += ", " + std::to_string(v);
        ++n;
    }
    for (; n < 40; ++n)
        s += ", 0";
    return s;
}

// Cylinder (area 10, up to 5 m), sphere (diameter 2) and a table of three
// points, each found whatever the case of its name.
TEST_F(CatalogueServicesTest, TankLevelAndVolumeByShape)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string fields = "NAME C(20); HMAX N(10,3); FORM C(1); FLAECHE N(10,3)";
    for (int i = 0; i < 40; ++i)
        fields += "; P" + std::to_string(i) + " N(10,3)";
    WriteDbf(mScratch.path() / "behtable.dbf", fields,
             {"('ZYL', 5, 'Z', 10" + Points({}) + ")", "('KUGEL', 2, 'K', 2" + Points({}) + ")",
              "('TAB', 4, 'B', 0" + Points({1, 10, 2, 30, 4, 50}) + ")"});
    char path[512];
    EXPECT_EQ((mScratch.path() / "behtable.dbf").string(), GetTypeTableFileName(10, path));
    char shape = 0;
    struct Case {
        const char* type;
        double x;
        int toLevel;
        double expected;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {"zyl", 3, 0, 30},        {"ZYL", 7, 0, 50},          {"ZYL", 20, 1, 2},     {"ZYL", 80, 1, 5},
        {"KUGEL", 1, 0, 2 * pi / 3}, {"KUGEL", 3, 0, 4 * pi / 3}, {"KUGEL", 2 * pi / 3, 1, 1},
        {"TAB", 1.5, 0, 20},      {"TAB", 40, 1, 3},          {"TAB", 5, 0, 50},     {"TAB", 0.5, 0, 5},
        {"NONE", 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, ConvertTankLevelVolume(c.type, c.x, c.toLevel, &shape), 1e-3)
            << c.type << " " << c.x << " " << c.toLevel;
    ConvertTankLevelVolume("kugel", 1, 0, &shape);
    EXPECT_EQ('K', shape);
    EXPECT_STREQ("", GetTypeTableFileName(19, path));
    EXPECT_STREQ("", GetTypeTableFileName(-1, path));
}

// A tank type is found whatever its case; an unknown one gets the
// catalogue's message naming it; without a catalogue there is no message.
TEST_F(CatalogueServicesTest, TankTypeExistsWithItsMessage)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    char message[256] = "x";
    EXPECT_EQ(0, TankTypeExists("ZYL", message, 0));
    EXPECT_STREQ("", message);
    WriteDbf(mScratch.path() / "behtable.dbf", "NAME C(20); HMAX N(10,3); FORM C(1); FLAECHE N(10,3)",
             {"('ZYL', 5, 'Z', 10)", "('Kugel 100%', 2, 'K', 2)"});
    EXPECT_EQ(1, TankTypeExists("zyl", message, 0));
    EXPECT_EQ(1, TankTypeExists("KUGEL 100%", nullptr, 0));
    EXPECT_EQ(0, TankTypeExists("QUADER %s", message, 0));
    char expected[256];
    std::snprintf(expected, sizeof expected, GetStr1(3641), "QUADER %s");
    EXPECT_STREQ(expected, message);
}

// Sorted: lines by name without regard to case after the empty-choice
// line, the key preselected without regard to case, the selected key read
// back, a filter; record order: the lines as the records lie.
TEST_F(CatalogueServicesTest, SortedViewFillsAListAndGivesTheSelectedKey)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    WriteDbf(mScratch.path() / "ROHRTYP.DBF", "NAME C(20); ID C(10)",
             {"('Stahl', 'ST1')", "('beton', 'BE2')", "('Guss', 'GU3')"});
    CDbObj db;
    ASSERT_EQ(0, db.Open((mScratch.path() / "ROHRTYP.DBF").c_str(), 1));
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const RCT rct{0, 0, 200, 200};
    WINDOW win = xvt_win_create(W_DOC, &rct, "", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    const RCT lr{10, 10, 150, 150};
    WINDOW list = xvt_ctl_create(WC_LBOX, &lr, "", win, 0, 101);
    ASSERT_NE(NULL_WIN, list);

    CSortDBF view(0, 1, 2, &db, CSortDBF::ATTR_SORTED, nullptr);
    ASSERT_EQ(0, view.FillList(list, 1, 1, nullptr, "gu3"));
    ASSERT_EQ(4, xvt_list_count_all(list));
    char text[256];
    EXPECT_STREQ(GetStr1(1568), xvt_list_get_elt(list, 0, text, sizeof text));
    EXPECT_STREQ("BE2\tbeton", xvt_list_get_elt(list, 1, text, sizeof text));
    EXPECT_STREQ("ST1\tStahl", xvt_list_get_elt(list, 3, text, sizeof text));
    EXPECT_EQ(2, xvt_list_get_sel_index(list));
    EXPECT_STREQ("GU3", view.SelectedKey(list, text));
    EXPECT_EQ(2, view.SelectedRec(list));
    EXPECT_EQ(0, view.FindRecByKey("st1"));
    xvt_list_set_sel(list, 0, true);
    EXPECT_STREQ("", view.SelectedKey(list, text));

    ASSERT_EQ(0, view.FillList(list, 0, 0, "ST", nullptr));
    ASSERT_EQ(1, xvt_list_count_all(list));
    EXPECT_STREQ("ST1", view.SelectedKey(list, text));

    CSortDBF plain(0, 1, 0, &db, 0, nullptr);
    ASSERT_EQ(0, plain.FillList(list, 1, 0, nullptr, "BETON"));
    EXPECT_STREQ("Stahl", xvt_list_get_elt(list, 0, text, sizeof text));
    EXPECT_EQ(1, xvt_list_get_sel_index(list));
    EXPECT_STREQ("beton", plain.SelectedKey(list, text));
    xvt_app_destroy();
}

// The input palette's catalogue list: filled from the table with the
// empty-choice line and the current entry selected, the chosen line's key
// becomes the current entry, the empty line or a missing table none.
TEST_F(CatalogueServicesTest, PaletteListFillsFromTheTableAndKeepsTheChosenKey)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    WriteDbf(mScratch.path() / "ROHRTYP.DBF",
             "DN N(6,0); MATERIAL C(10); PN N(4,0); F4 C(1); F5 C(1); DI N(6,1); F7 C(1); TYPKEY C(20)",
             {"(110, 'PE', 10, '', '', 90.0, '', 'PE 110')", "(100, 'GG', 16, '', '', 0, '', 'GG 100')",
              "(200, 'ST', 16, '', '', 207.3, '', 'ST 200')"});
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const RCT rct{0, 0, 200, 200};
    WINDOW win = xvt_win_create(W_DOC, &rct, "", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
    const RCT lr{10, 10, 150, 150};
    const WINDOW list = xvt_ctl_create(WC_LISTBUTTON, &lr, "", win, 0, 1267);
    const WINDOW cables = xvt_ctl_create(WC_LISTBUTTON, &lr, "", win, 0, 1268);
    ASSERT_NE(NULL_WIN, list);
    CTypeTableDef* types = FindTypeTable("PIPETYPE");
    ASSERT_NE(nullptr, types);
    std::snprintf(types->mCurValue, sizeof types->mCurValue, "gg 100");
    EVENT ev = MakeEvent(E_CREATE);
    EXPECT_EQ(0, types->PaletteEvent(win, &ev, 1267, 1));
    ASSERT_EQ(4, xvt_list_count_all(list));
    char text[256];
    EXPECT_STREQ(GetStr1(1568), xvt_list_get_elt(list, 0, text, sizeof text));
    EXPECT_STREQ("GG 100", xvt_list_get_elt(list, 1, text, sizeof text)) << "sorted by key";
    EXPECT_EQ(1, xvt_list_get_sel_index(list));
    EXPECT_STREQ("GG 100", types->mCurValue) << "the key as the table holds it";

    ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = 1267;
    xvt_list_set_sel(list, 3, true);
    EXPECT_EQ(0, types->PaletteEvent(win, &ev, 1267, 0));
    EXPECT_STREQ("ST 200", types->mCurValue);
    xvt_list_set_sel(list, 0, true);
    ev.v.ctl.id = 7; // another control: the choice is not read
    types->PaletteEvent(win, &ev, 1267, 0);
    EXPECT_STREQ("ST 200", types->mCurValue);
    ev.v.ctl.id = 1; // OK reads it
    types->PaletteEvent(win, &ev, 1267, 0);
    EXPECT_STREQ("", types->mCurValue) << "the empty-choice line is no entry";
    ev = MakeEvent(E_DESTROY);
    types->PaletteEvent(win, &ev, 1267, 0);
    EXPECT_EQ(nullptr, types->mPalletSortDBF);

    // No cable table in the master directory: the list stays empty.
    CTypeTableDef* cableTypes = FindTypeTable("CABLETYPE");
    ASSERT_NE(nullptr, cableTypes);
    std::snprintf(cableTypes->mCurValue, sizeof cableTypes->mCurValue, "NAYY");
    ev = MakeEvent(E_CREATE);
    EXPECT_EQ(0, cableTypes->PaletteEvent(win, &ev, 1268, 0));
    EXPECT_EQ(0, xvt_list_count_all(cables));
    EXPECT_STREQ("", cableTypes->mCurValue);
    xvt_app_destroy();
}

} // namespace
