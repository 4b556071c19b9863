// The place list and the flow-threshold list: entry texts, the place
// dialog that only takes nodes of the open network, new entries that are
// dropped when left empty, and flow values kept ascending.
#include "tests/objects/GraficObjFixture.h"

#include "SOURCE/base/BinaryIO.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/netmodel/PlaceLists.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zlxtest {
namespace {

// A node manager that knows the nodes "K1" and "Süd" by name.
class CNamedNodes : public CKyxObjArr {
public:
    using CKyxObjArr::CKyxObjArr;
    CGraficObjwDB* FindLocalID(const char* id) override
    {
        const std::string name = id;
        return name == "K1" || name == "S\x81" "d" ? dynamic_cast<CGraficObjwDB*>(GetObj(0)) : nullptr;
    }
};

class PlaceListTest : public GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        mNodes = std::make_unique<CNamedNodes>(mTypes->Get(1), uint16_t(1));
        mNodes->mObjSize = 64;
        mNodes->Allocate(std::make_unique<CTestObj>(mNodes.get()));
        mNetz->mObjects[1] = mNodes.get();
    }
    void TearDown() override
    {
        mNetz->mObjects[1] = mMngrs[1].get();
        mNodes.reset();
        xvt_app_destroy();
        GraficObjFixture::TearDown();
    }

    static void Click(WINDOW Win, int Id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(Id);
        xvt_win_dispatch_event(Win, &ev);
    }
    static void Type(WINDOW Win, int Id, const char* Text) { xvt_vobj_set_title(xvt_win_get_ctl(Win, Id), Text); }
    static std::string CtlText(WINDOW Win, int Id)
    {
        char text[256] = {};
        return xvt_vobj_get_title(xvt_win_get_ctl(Win, Id), text, sizeof text);
    }
    // The next place dialog gets the place and node typed and OK.
    void AnswerPlace(COrtsListe& List, const char* Place, const char* Node)
    {
        kit::PostToGuiThread([&List, Place, Node] {
            Type(List.OrtDlgWin(), ORTS_CTL_PLACE, Place);
            Type(List.OrtDlgWin(), ORTS_CTL_NODE, Node);
            Click(List.OrtDlgWin(), 1);
        });
    }
    static OrtsEntry Rec(const char* Place, const char* Node, int32_t No)
    {
        OrtsEntry e{};
        std::snprintf(e.Ort, sizeof e.Ort, "%s", Place);
        std::snprintf(e.Kno, sizeof e.Kno, "%s", Node);
        e.KnoNo = No;
        return e;
    }

    std::unique_ptr<CNamedNodes> mNodes;
};

TEST_F(PlaceListTest, TitleRecordAndEntryText)
{
    COrtsListe list;
    EXPECT_STREQ(list.GetListName(), "Ortsliste");
    EXPECT_EQ(list.Size(), 68);
    const OrtsEntry e = Rec("Bahnhof", "K1", 17);
    ASSERT_EQ(list.AppendData(&e, 1), 0);
    char line[256];
    EXPECT_STREQ(list.LineText(line, 0), "Bahnhof -> K1");
    COrtsListe named("Orte");
    EXPECT_STREQ(named.GetListName(), "Orte");
}

TEST_F(PlaceListTest, NewEntryCancelledWithEmptyPlaceIsNotAdded)
{
    COrtsListe list;
    // No answer: the dialog closes as cancelled and the place stays empty.
    EXPECT_EQ(list.SetupEntry(list.Count(), nullptr, 0), -1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(gDlgData.Result, 2);

    // Typed but cancelled: nothing is stored, so the entry goes again.
    kit::PostToGuiThread([&list] {
        Type(list.OrtDlgWin(), ORTS_CTL_PLACE, "Mitte");
        Click(list.OrtDlgWin(), 2);
    });
    EXPECT_EQ(list.SetupEntry(list.Count(), nullptr, 0), -1);
    EXPECT_EQ(list.Count(), 0);

    AnswerPlace(list, "Mitte", "K1");
    EXPECT_EQ(list.SetupEntry(list.Count(), nullptr, 0), 0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_STREQ(list.Entry(0)->Ort, "Mitte");
    EXPECT_STREQ(list.Entry(0)->Kno, "K1");
    EXPECT_EQ(list.Entry(0)->KnoNo, 0);

    // OK with a known node but an empty place is still no entry.
    AnswerPlace(list, "", "K1");
    EXPECT_EQ(list.SetupEntry(list.Count(), nullptr, 0), -1);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(PlaceListTest, UnknownNodeKeepsTheDialogOpenWithMessage1694)
{
    COrtsListe list;
    const OrtsEntry e = Rec("Nord", "K1", 5);
    list.AppendData(&e, 1);
    bool openAfterOk = false;
    std::string shownPlace;
    kit::PostToGuiThread([&] {
        const WINDOW win = list.OrtDlgWin();
        shownPlace = CtlText(win, ORTS_CTL_PLACE);
        Type(win, ORTS_CTL_PLACE, "Nordost");
        Type(win, ORTS_CTL_NODE, "K9");
        Click(win, 1);
        openAfterOk = xvt_vobj_is_valid(win) && list.OrtDlgWin() == win;
        Click(win, 2);
    });
    EXPECT_EQ(list.EditEntry(0), 0);
    EXPECT_EQ(shownPlace, "Nord");
    EXPECT_TRUE(openAfterOk);
    EXPECT_NE(Trace().find("Dieser Knoten existiert im Netz nicht."), std::string::npos);
    EXPECT_STREQ(list.Entry(0)->Ort, "Nord"); // nothing stored
    EXPECT_STREQ(list.Entry(0)->Kno, "K1");
    EXPECT_EQ(list.Entry(0)->KnoNo, 5);
    EXPECT_EQ(list.OrtDlgWin(), NULL_WIN);
}

TEST_F(PlaceListTest, OkStoresBothTextsInTheStoredCodePageCutToTheField)
{
    COrtsListe list;
    const OrtsEntry e = Rec("Alt", "K1", 3);
    list.AppendData(&e, 1);
    const std::string longPlace(40, 'P');
    // The dialog shows Windows-1252; the node "S\x81" "d" is stored with the
    // OEM umlaut and found under that name.
    kit::PostToGuiThread([&] {
        Type(list.OrtDlgWin(), ORTS_CTL_PLACE, longPlace.c_str());
        Type(list.OrtDlgWin(), ORTS_CTL_NODE, "S\xfc" "d");
        Click(list.OrtDlgWin(), 1);
    });
    EXPECT_EQ(list.EditEntry(0), 1);
    EXPECT_EQ(gDlgData.Result, 1);
    EXPECT_EQ(std::string(list.Entry(0)->Ort), longPlace.substr(0, 31));
    EXPECT_STREQ(list.Entry(0)->Kno, "S\x81" "d");
    EXPECT_EQ(list.Entry(0)->KnoNo, 3);
}

TEST_F(PlaceListTest, WithoutNetworkNoNodeIsKnown)
{
    COrtsListe list;
    gNetzMngr = nullptr;
    AnswerPlace(list, "Mitte", "K1");
    EXPECT_EQ(list.SetupEntry(0, nullptr, 0), -1);
    EXPECT_EQ(list.Count(), 0);
    gNetzMngr = mNetz.get();
}

class FlowListTest : public PlaceListTest {
protected:
    // The next input dialog gets Text and OK (null: Cancel).
    static void Answer(const char* Text)
    {
        kit::PostToGuiThread([Text] {
            const WINDOW win = StrDlogWin();
            if (Text)
                Type(win, STRDLG_EDIT, Text);
            Click(win, Text ? 1 : 2);
        });
    }
    static std::vector<double> Values(CFloatValsList& List)
    {
        std::vector<double> v;
        for (int i = 0; i < List.Count(); ++i)
            v.push_back(List.Value(i));
        return v;
    }
};

TEST_F(FlowListTest, NewValuesAreSortedInAndZeroIsNotKept)
{
    CFloatValsList list("Grenzen");
    EXPECT_EQ(list.Size(), 8);
    struct Step {
        const char* Typed;
        int Result;
        std::vector<double> After;
    };
    const Step steps[] = {
        {"5", 0, {5}},
        {"2", 0, {2, 5}},
        {"0", -1, {2, 5}},
        {"7.5", 0, {2, 5, 7.5}},
        {nullptr, -1, {2, 5, 7.5}},
        {"1", 0, {1, 2, 5, 7.5}},
        {"abc", -1, {1, 2, 5, 7.5}},
    };
    for (const Step& s : steps) {
        Answer(s.Typed);
        EXPECT_EQ(list.SetupEntry(list.Count(), nullptr, 0), s.Result) << (s.Typed ? s.Typed : "Cancel");
        EXPECT_EQ(Values(list), s.After) << (s.Typed ? s.Typed : "Cancel");
    }
}

TEST_F(FlowListTest, EditingAValueKeepsTheListAscending)
{
    CFloatValsList list("Grenzen");
    for (double v : {1.0, 2.0, 5.0}) {
        ASSERT_EQ(list.AppendData(&v, 1), 0);
    }
    // The dialog shows the value with "%f".
    std::string shown;
    kit::PostToGuiThread([&shown] {
        char text[64] = {};
        shown = xvt_vobj_get_title(xvt_win_get_ctl(StrDlogWin(), STRDLG_EDIT), text, sizeof text);
        Type(StrDlogWin(), STRDLG_EDIT, "0.5");
        Click(StrDlogWin(), 1);
    });
    EXPECT_EQ(list.EditEntry(2), 1);
    EXPECT_EQ(shown, "5.000000");
    EXPECT_EQ(Values(list), (std::vector<double>{0.5, 1, 2}));

    Answer(nullptr);
    EXPECT_EQ(list.EditEntry(0), -1);
    EXPECT_EQ(Values(list), (std::vector<double>{0.5, 1, 2}));

    Answer("9");
    EXPECT_EQ(list.EditEntry(0), 1);
    EXPECT_EQ(Values(list), (std::vector<double>{1, 2, 9}));
    std::vector<double> sorted;
    EXPECT_EQ(list.SortedValues(sorted), (std::vector<double>{1, 2, 9}));
}

TEST_F(FlowListTest, EntryTextHasValueFlowUnitAndNumber)
{
    CFloatValsList list("Grenzen");
    const double v = 12.5;
    list.AppendData(&v, 1);
    list.AppendData(&v, 1);
    SetUnitPlaceholderText("StrLsm3", "m3/h");
    char line[256];
    EXPECT_STREQ(list.LineText(line, 1), "12.500 m3/h (Grenze 2)");
}

// Both lists go through a file in the list block of the configuration,
// their records packed little-endian field by field.
TEST_F(FlowListTest, BothListsRoundTripThroughAFile)
{
    const std::filesystem::path path = mScratch.path() / "lists.bin";
    COrtsListe places;
    OrtsEntry e = Rec("Bahnhof", "S\x81" "d", 0x01020304);
    std::memset(e.Ort + 7, 'x', sizeof e.Ort - 7); // a place filling its field unterminated
    places.AppendData(&e, 1);
    CFloatValsList flows("Grenzen");
    for (double v : {0.25, 40.0})
        flows.AppendData(&v, 1);
    {
        CBinFile file;
        ASSERT_TRUE(file.Open(path, "wb"));
        ASSERT_EQ(places.ReadWrite(1, file, 500), 0);
        ASSERT_EQ(flows.ReadWrite(1, file, 500), 0);
    }
    const std::string bytes = ScratchDir::read(path.string());
    // The record size (lists without nested lists store no nested record
    // size), the check record "DDR" and the count, then the records.
    ASSERT_EQ(bytes.size(), size_t(13 + 68 + 13 + 16));
    EXPECT_EQ(bytes.substr(0, 13), std::string("\x44\0+\x04\0\0\0DDR\0\x01\0", 13));
    EXPECT_EQ(bytes.substr(13 + 32, 4), std::string("S\x81" "d\0", 4));
    EXPECT_EQ(bytes.substr(13 + 64, 4), "\x04\x03\x02\x01");
    // 0.25 is 0x3FD0000000000000.
    EXPECT_EQ(bytes.substr(81 + 13, 8), std::string("\0\0\0\0\0\0\xD0\x3F", 8));

    COrtsListe placesBack;
    CFloatValsList flowsBack("Grenzen");
    CBinFile file;
    ASSERT_TRUE(file.Open(path, "rb"));
    ASSERT_EQ(placesBack.ReadWrite(0, file, 500), 0);
    ASSERT_EQ(flowsBack.ReadWrite(0, file, 500), 0);
    ASSERT_EQ(placesBack.Count(), 1);
    EXPECT_EQ(std::string(placesBack.Entry(0)->Ort), std::string("Bahnhof") + std::string(24, 'x'));
    EXPECT_STREQ(placesBack.Entry(0)->Kno, "S\x81" "d");
    EXPECT_EQ(placesBack.Entry(0)->KnoNo, 0x01020304);
    EXPECT_EQ(Values(flowsBack), (std::vector<double>{0.25, 40}));
}

} // namespace
} // namespace zlxtest
