// The catalogue tables with behaviour of their own, over networks and
// tables written by python3-dbf: the pipe types' inner diameter and
// replacement value (read back by python3-dbfread) and their order, the
// street list texts, the old layer names of consumers and other elements
// in the palette, and the layer palette's empty-choice line.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/catalogs/DbfDlog.h"
#include "SOURCE/catalogs/SortDBF.h"
#include "SOURCE/catalogs/TypeTableKinds.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"
#include "tests/elements/ElementsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Catalogue columns of the pipe types: 1 DN, 2 material, 3 PN, 5 wall,
// 6 inner diameter, 8 the key, 9 roughness, 11 price per metre.
constexpr const char* kTypeFields = "DN C(6); MAT C(10); PN N(6,1); X4 C(4); WALL N(6,2); DI N(8,2); "
                                    "X7 C(4); NAME C(20); RAU N(6,3); X10 C(4); PRICE N(8,2)";
constexpr const char* kPipeFields = "ANFNAM C(20); ENDNAM C(20); ROHRTYP C(20); DM N(8,2); RORL N(10,2); "
                                    "WBWERT N(12,2); CONPRICE N(8,2); DIAPRICE N(8,3)";

class TypeTableKindsTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        std::filesystem::create_directories(gApplSetup.MASTERDir);
        gApplState.InitFinished = 0;
        BuildTypeTableList();
        gApplState.InitFinished = 1;
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{0, 0, 300, 300};
        mWin = xvt_win_create(W_DOC, &rct, "", 0, NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
        const RCT lr{10, 10, 250, 250};
        mList = xvt_ctl_create(WC_LBOX, &lr, "", mWin, 0, 1290);
    }
    void TearDown() override
    {
        xvt_app_destroy();
        gCurInputTyp = 0;
        DeleteTypeTableList();
        gApplSetup.MASTERDir = mSavedMaster;
        ElementsFixture::TearDown();
    }
    void OpenPipes(const std::vector<std::string>& pipes, const std::vector<std::string>& types)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        zlxtest::WriteDbfTables(mDir, {{"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                       {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {"('W', True)"}},
                                       {"KTEST.DBF", kNodeFields, {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0)}},
                                       {"STEST.DBF", kPipeFields, pipes},
                                       {"RTEST.TBL", kTypeFields, types}});
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
    }
    std::vector<std::string> Column(const std::string& column)
    {
        const char* script = R"(
import sys
from dbfread import DBF
for r in DBF(sys.argv[1], encoding='cp1252'):
    print(repr(r[sys.argv[2]]))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, (mDir / "STEST.DBF").string(), column}, out))
            << out;
        std::vector<std::string> values;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            values.push_back(line);
        return values;
    }
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        char text[256];
        for (int i = 0; i < xvt_list_count_all(mList); ++i)
            lines.emplace_back(xvt_list_get_elt(mList, i, text, sizeof text));
        return lines;
    }
    void Send(CTypeTableDef* def, EVENT_TYPE type, int line = -1)
    {
        if (line >= 0)
            xvt_list_set_sel(mList, line, true);
        EVENT ev = MakeEvent(type);
        ev.v.ctl.id = 1290;
        def->PaletteEvent(mWin, &ev, 1290, 0);
    }

    std::filesystem::path mSavedMaster;
    WINDOW mWin = NULL_WIN;
    WINDOW mList = NULL_WIN;
};

// The inner diameter: field 6, or the nominal diameter of field 1 when
// that is 0; under mode 2 a pipe's own non-zero diameter stays. A pipe's
// replacement value: length x price + length x CONPRICE + length x
// DIAPRICE x DM.
TEST_F(TypeTableKindsTest, PipeTypesGiveTheInnerDiameterAndTheReplacementValue)
{
    OpenPipes({"('K1', 'K2', '', 0, 100, 0, 3, 0.1)", "('K1', 'K2', '', 48, 10, 0, 0, 0)",
               "('K1', 'K2', '', 48, 10, 0, 0, 0)"},
              {"('110', 'PE', 10, '', 6.6, 0, '', 'PE110', 0.01, '', 12.5)",
               "('100', 'ST', 16, '', 3.2, 96.8, '', 'ST100', 0.1, '', 20)"});
    ASSERT_FALSE(HasFatalFailure());
    CTypeTableDef* types = gTypeTableList[2];
    ASSERT_NE(nullptr, dynamic_cast<CRohrTypTableDef*>(types));
    EXPECT_EQ(1, types->FillDepFlds(LEIMNGR, 0, 0, 1, NULL_WIN, nullptr, 0));
    EXPECT_EQ(1, types->FillDepFlds(LEIMNGR, 1, 1, 1, NULL_WIN, nullptr, 0));
    for (int i = 0; i < types->mDepFldCount; ++i)
        if (!types->mDepFlds[size_t(i)].mRef && types->mDepFlds[size_t(i)].mFldMapIdx == CFldMap::kDm)
            types->mDepFlds[size_t(i)].mMode = 2;
    EXPECT_EQ(1, types->FillDepFlds(LEIMNGR, 2, 0, 1, NULL_WIN, nullptr, 0));
    ASSERT_EQ(0, mNetz->Flush());
    mNetz->CloseNetwork();
    EXPECT_EQ((std::vector<std::string>{"110.0", "96.8", "48.0"}), Column("DM"));
    EXPECT_EQ((std::vector<std::string>{"'PE110'", "'ST100'", "'PE110'"}), Column("ROHRTYP"));
    // 100 x 12.5 + 100 x 3 + 100 x 0.1 x 110; 10 x 20 + 10 x 0 + 10 x 0 x 96.8.
    EXPECT_EQ((std::vector<std::string>{"2650.0", "200.0", "125.0"}), Column("WBWERT"));
}

// One material sorts by pressure rating, then diameter; a diameter that is
// no number keeps the pair as the table holds it.
TEST_F(TypeTableKindsTest, PipeTypesSortByMaterialPressureAndDiameter)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::WriteDbfTables(gApplSetup.MASTERDir,
                            {{"ROHRTYP.DBF", kTypeFields,
                              {"('200', 'st', 16, '', 0, 0, '', 'ST200', 0, '', 0)",
                               "('100', 'ST', 16, '', 0, 0, '', 'ST100', 0, '', 0)",
                               "('abc', 'ST', 10, '', 0, 0, '', 'STX', 0, '', 0)",
                               "('50', 'ST', 10, '', 0, 0, '', 'ST50', 0, '', 0)",
                               "('90', 'PE', 16, '', 0, 0, '', 'PE90', 0, '', 0)"}}});
    CDbObj db;
    ASSERT_EQ(0, db.Open((gApplSetup.MASTERDir / "ROHRTYP.DBF").c_str(), 1));
    CTypeTableDef* types = gTypeTableList[2];
    CSortDBF view(0, types->mIDFld, 0, &db, CSortDBF::ATTR_SORTED, types);
    view.Sort();
    std::vector<std::string> keys;
    for (const CSortDBF::Entry& e : view.mEntries)
        keys.emplace_back(e.key);
    EXPECT_EQ((std::vector<std::string>{"PE90", "STX", "ST50", "ST100", "ST200"}), keys);
}

TEST_F(TypeTableKindsTest, StreetLinesCarryDistrictMunicipalityAndKey)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    std::string fields = "KEY C(8); X2 C(2); NAME C(30); DISTRICT C(20)";
    for (int i = 5; i <= 13; ++i)
        fields += "; X" + std::to_string(i) + " C(2)";
    fields += "; KGS C(12)";
    const std::string nine = ", '', '', '', '', '', '', '', '', ''";
    zlxtest::WriteDbfTables(gApplSetup.MASTERDir,
                            {{"STRASSEN.DBF", fields,
                              {"('S1', '', 'Hauptstra\\xdfe', 'Mitte'" + nine + ", '05111000')",
                               "('S2', '', 'Weg', ''" + nine + ", '')"}}});
    CDbObj db;
    ASSERT_EQ(0, db.Open((gApplSetup.MASTERDir / "STRASSEN.DBF").c_str(), 1));
    CListStrBuilder* builder = gTypeTableList[9]->GetListStrBuilder();
    ASSERT_NE(nullptr, builder);
    char text[256];
    EXPECT_STREQ("Hauptstra\xdf" "e \t(Mitte 05111000 S1)", builder->Build(&db, 0, text));
    EXPECT_STREQ("Weg \t(S2)", builder->Build(&db, 1, text));
}

// Consumers get the consumer names, other element types the others; the
// chosen line's key is the current entry, the empty-choice line none.
TEST_F(TypeTableKindsTest, OldLayerPaletteOffersTheNamesOfTheInputType)
{
    CNetMngrData* data = mNetz->Data();
    ASSERT_NE(nullptr, data);
    std::strcpy(data->mOldAbnTyps[0].Name, "Haushalt");
    std::strcpy(data->mOldAbnTyps[0].Code, "HH");
    std::strcpy(data->mOldLeiTyps[0].Name, "Hauptleitung");
    std::strcpy(data->mOldLeiTyps[0].Code, "HL");
    std::strcpy(data->mOldLeiTyps[3].Name, "Anschluss");
    std::strcpy(data->mOldLeiTyps[3].Code, "AN");
    CTypeTableDef* oldLayers = gTypeTableList[1];
    EXPECT_EQ(0, oldLayers->FirstOldEbene());
    EXPECT_EQ(9, oldLayers->LastOldEbene());
    EXPECT_EQ(10, gTypeTableList[11]->FirstOldEbene());
    EXPECT_EQ(19, gTypeTableList[11]->LastOldEbene());

    gCurInputTyp = ABNMNGR;
    Send(oldLayers, E_CREATE);
    ASSERT_EQ(11u, Lines().size());
    EXPECT_EQ(GetStr1(1568), Lines()[0]);
    EXPECT_EQ("Haushalt HH", Lines()[1]);
    gCurInputTyp = LEIMNGR;
    std::strcpy(oldLayers->mCurValue, "an");
    Send(oldLayers, E_CREATE);
    EXPECT_EQ("Hauptleitung HL", Lines()[1]);
    EXPECT_EQ(4, xvt_list_get_sel_index(mList)) << "the current key without regard to case";
    EXPECT_STREQ("AN", oldLayers->mCurValue);
    Send(oldLayers, E_CONTROL, 1);
    EXPECT_STREQ("HL", oldLayers->mCurValue);
    Send(oldLayers, E_CONTROL, 0);
    EXPECT_STREQ("", oldLayers->mCurValue);
}

TEST_F(TypeTableKindsTest, LayerPaletteEmptyChoiceEmptiesTheCurrentLayer)
{
    CProjectMap& map = mNetz->Data()->ProjectMap();
    CProjectRec rec;
    rec.mID = 7;
    std::strcpy(rec.mTitle, "Bestand");
    map.Projects()[7] = rec;
    CTypeTableDef* layers = gTypeTableList[12];
    std::strcpy(layers->mCurValue, "7");
    Send(layers, E_CREATE);
    EXPECT_EQ((std::vector<std::string>{GetStr1(1568), "Bestand"}), Lines());
    EXPECT_EQ(1, xvt_list_get_sel_index(mList));
    EXPECT_STREQ("7", layers->mCurValue);
    Send(layers, E_CONTROL, 0);
    EXPECT_STREQ("", layers->mCurValue);
    // A current layer that the map does not hold is dropped on create.
    std::strcpy(layers->mCurValue, "9");
    Send(layers, E_CREATE);
    EXPECT_STREQ("", layers->mCurValue);
    EXPECT_EQ(0, xvt_list_get_sel_index(mList));
}

} // namespace

namespace {

// Deleting a pipe type that pipes use asks 3825 with the key and the count;
// only the answer of text 760 marks it.
TEST_F(TypeTableKindsTest, DeletingATypeInUseIsAsked)
{
    OpenPipes({"('K1', 'K2', 'PE110', 0, 1, 0, 0, 0)", "('K1', 'K2', 'pe110', 0, 1, 0, 0, 0)"},
              {"('110', 'PE', 10, '', 6.6, 0, '', 'PE110', 0.01, '', 12.5)"});
    ASSERT_FALSE(HasFatalFailure());
    const std::filesystem::path savedTemp = gApplSetup.TEMPDir;
    gApplSetup.TEMPDir = mScratch.path();
    EXPECT_EQ(2, gTypeTableList[2]->CountUses("Pe110"));
    const int savedBatch = gBatchMode;
    gBatchMode = 0;
    std::vector<std::string> lines;
    for (const int answer : {0, 1}) {
        kit::PushScriptedAnswer(answer); // 0: text 214, 1: text 760
        kit::PostToGuiThread([&] {
            const WINDOW win = CurDbfListDlg();
            ASSERT_NE(NULL_WIN, win);
            xvt_list_set_sel(xvt_win_get_ctl(win, 17), 0, true);
            EVENT ev = MakeEvent(E_CONTROL);
            ev.v.ctl.id = 13;
            xvt_win_dispatch_event(win, &ev);
            char text[256];
            lines.emplace_back(xvt_list_get_elt(xvt_win_get_ctl(win, 17), 0, text, sizeof text));
        });
        CDbfDlog dlg(2, 0);
        EXPECT_EQ(0, dlg.Run());
        kit::ClearScriptedAnswers();
    }
    gBatchMode = savedBatch;
    gApplSetup.TEMPDir = savedTemp;
    EXPECT_EQ((std::vector<std::string>{"PE110", "*PE110"}), lines);
}

} // namespace

namespace {

// Only a tag field of the table lets the user choose an entry; the value
// stays as it was otherwise.
TEST_F(TypeTableKindsTest, ChoosingNeedsATagField)
{
    OpenPipes({"('K1', 'K2', 'PE110', 0, 1, 0, 0, 0)"}, {"('110', 'PE', 10, '', 6.6, 0, '', 'PE110', 0.01, '', 1)"});
    ASSERT_FALSE(HasFatalFailure());
    CDbObj* pipes = mNetz->Obj(LEIMNGR)->DB();
    char value[256] = "PE110";
    EXPECT_EQ(-1, gTypeTableList[2]->ChooseValue(LEIMNGR, pipes->FldNo("DM"), value));
    EXPECT_STREQ("PE110", value);
    // The pipe-type list of its own is not part of the program yet: the
    // choice ends without one and the value stays.
    EXPECT_EQ(0, gTypeTableList[2]->ChooseValue(LEIMNGR, pipes->FldNo("ROHRTYP"), value));
    EXPECT_STREQ("PE110", value);
}

} // namespace
