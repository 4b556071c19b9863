// Houses and meters over a real network: the number a new house takes from
// the house before it, the house drawn by its number alone, pasting that
// maps the node and the client, the meter's counter text with its overflow
// mark, and a meter shown through its node while its house is hidden
// (tables read back by python3-dbfread).
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/elements/KyxHau.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kHauFields = "KNOTENNAME C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3); "
                                   "HAUSNUM C(10); HAUSNOZUS C(4); STRANUM C(10); HAUSID C(40); "
                                   "CLIENTTYP N(4,0); CLIENTID C(40); PIPENO N(8,0)";
constexpr const char* kMeterFields = "KNAM C(20); KNONUM N(8,0); XRECHTS N(12,3); YHOCH N(12,3); "
                                     "HAUSINDEX N(8,0); VERBRAUCH N(14,2); ISKW L; PZONE C(10)";

class HouseMeterTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        gNoMessageDlog = 1;
        mSaved[0] = gHauSymWidth;
        mSaved[1] = gHauSymHeight;
        mSaved[2] = gMeterSymWidth;
        mSaved[3] = gMeterSymHeight;
        gHauSymWidth = 12;
        gHauSymHeight = 6;
        gMeterSymWidth = 24;
        gMeterSymHeight = 4;
    }
    void TearDown() override
    {
        gNoMessageDlog = 0;
        gHauSymWidth = mSaved[0];
        gHauSymHeight = mSaved[1];
        gMeterSymWidth = mSaved[2];
        gMeterSymHeight = mSaved[3];
        gModes.OpModes[kHouseMode].reset();
        gModes.CurOpMode = d_None;
        DrawWindowFixture::TearDown();
    }

    // Nodes K1 .. K3 and two pipes; the houses and meters given.
    void Open(std::vector<std::string> houses, std::vector<std::string> meters = {})
    {
        OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 200, 0)},
                {PipeRow("K1", "K2"), PipeRow("K2", "K3")},
                {{"HTEST.DBF", kHauFields, houses}, {"MTEST.CON", kMeterFields, meters}});
        if (HasFatalFailure())
            return;
        SetView();
        // The view sizes the house symbol from the houses' world size; the
        // drawings below are checked with a fixed one.
        gHauSymWidth = 12;
        gHauSymHeight = 6;
        for (int n = 1; n <= 3; ++n)
            Place(n, 100.0 * n, 100);
    }
    CKyxObjArr* Houses() { return mNetz->Obj(HAUMNGR); }
    CKyxObjArr* Meters() { return mNetz->Obj(METERMNGR); }
    CHauObj* Hau(int n) { return dynamic_cast<CHauObj*>(Houses()->GetObj(n)); }
    CMeterObj* Meter(int n) { return dynamic_cast<CMeterObj*>(Meters()->GetObj(n)); }

    std::string Table(const char* file, const char* columns)
    {
        (void)mNetz->Flush();
        const std::string script = std::string("import sys, os\nfrom dbfread import DBF\n"
                                               "for r in DBF(os.path.join(sys.argv[1], '") +
                                   file + "'), encoding='cp1252'):\n    print(*[repr(r[c]) for c in '" + columns +
                                   "'.split()])\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mDir.string()}, out)) << out;
        return out;
    }
    // The texts drawn by the last drawing, in order.
    static std::vector<std::string> Texts(const std::vector<std::string>& rec)
    {
        std::vector<std::string> out;
        for (const std::string& l : rec)
            if (l.rfind("HcDevDrawText", 0) == 0)
                out.push_back(l.substr(l.rfind(' ') + 1));
        return out;
    }
    static int Count(const std::vector<std::string>& rec, const std::string& start)
    {
        int n = 0;
        for (const std::string& l : rec)
            n += l.rfind(start, 0) == 0 ? 1 : 0;
        return n;
    }

    static constexpr int kHouseMode = HAUMNGR;
    float mSaved[4] = {};
};

// A new house takes the street of the house before it, and its number plus
// the input mode's step only when that number is a whole number.
TEST_F(HouseMeterTest, NewHouseTakesStreetAndSteppedNumberOfThePreviousOne)
{
    Open({"('K1', 1, 10.0, 20.0, '12a', '', 'S7', '', 0, '', 0)"});
    ASSERT_FALSE(HasFatalFailure());
    auto mode = std::make_unique<CInputMode>(kHouseMode, 0, 0, 0, 0, 0, 0, 0);
    mode->mHouseNoStep = 2;
    gModes.OpModes[kHouseMode] = std::move(mode);
    gModes.CurOpMode = kHouseMode;

    const CWorldPoint at(150.0, 150.0);
    auto* second = dynamic_cast<CHauObj*>(Houses()->AddObjects(1));
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(0, second->NewMouseMove(&at));
    ASSERT_EQ(0, second->GoToRec());
    CFldRef hausnum("HAUSNUM");
    second->SetStr(hausnum, "12");
    ASSERT_EQ(0, second->FlushRec());
    auto* third = dynamic_cast<CHauObj*>(Houses()->AddObjects(1));
    ASSERT_NE(nullptr, third);
    ASSERT_EQ(0, third->NewMouseMove(&at));
    EXPECT_EQ("'12a' 'S7'\n'12' 'S7'\n'14' 'S7'\n", Table("HTEST.DBF", "HAUSNUM STRANUM"));

    struct Case {
        const char* text;
        int ok;
        long value;
    } cases[] = {{"12", 1, 12}, {" 7 ", 1, 7}, {"12a", 0, 0}, {"", 0, 0}, {"-3", 1, -3}};
    for (const Case& c : cases) {
        long v = 0;
        EXPECT_EQ(c.ok, ParseHouseNumber(c.text, &v)) << c.text;
        if (c.ok) {
            EXPECT_EQ(c.value, v) << c.text;
        }
    }
}

// Dialog 508 shows the street and house number and stores both upper-case
// with the house key rebuilt; OK closes it.
TEST_F(HouseMeterTest, DialogStoresStreetAndNumberUpperCase)
{
    Open({"('K1', 1, 10.0, 20.0, '12a', '', 's7', '', 0, '', 0)"});
    ASSERT_FALSE(HasFatalFailure());
    Window();
    ASSERT_FALSE(HasFatalFailure());
    CHauObj* hau = Hau(1);
    ASSERT_EQ(508, hau->EditDlgNo(0));
    WINDOW dlg = CreateResDlg(
        508, WD_MODELESS, EM_ALL,
        [](WINDOW w, EVENT* ev) -> long {
            return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
        },
        reinterpret_cast<long>(hau));
    ASSERT_NE(NULL_WIN, dlg);
    const auto text = [&](int id) {
        char buf[256] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(dlg, id), buf, sizeof buf);
        return std::string(buf);
    };
    EXPECT_EQ("s7", text(11));
    EXPECT_EQ("12a", text(12));
    xvt_vobj_set_title(xvt_win_get_ctl(dlg, 11), "s 9");
    xvt_vobj_set_title(xvt_win_get_ctl(dlg, 12), "7b");
    EVENT ev = MakeEvent(E_CONTROL);
    ev.v.ctl.id = 1;
    xvt_win_dispatch_event(dlg, &ev);
    EXPECT_FALSE(xvt_vobj_is_valid(dlg));
    const std::string rows = Table("HTEST.DBF", "STRANUM HAUSNUM HAUSID");
    EXPECT_EQ(0u, rows.rfind("'S 9' '7B' '", 0)) << rows;
    EXPECT_EQ(std::string::npos, rows.find("''")) << rows;
}

// With the house shape switched off only the number (with its suffix) is
// drawn; with it on the roof and the body outline come first.
TEST_F(HouseMeterTest, HouseWithoutShapeShowsOnlyItsNumber)
{
    Open({"('K1', 1, 10.0, 20.0, '  12 ', 'b', 'S7', '', 0, '', 0)"});
    ASSERT_FALSE(HasFatalFailure());
    gOptnGraf.FachData = 0;
    gOptnGraf.HausConnect = 0;
    CHauObj* hau = Hau(1);
    hau->mPos.SetDev(50.0, 60.0);
    gOptnGraf.HausShape = 0;
    TakeDrawRecord();
    hau->DrawShape(0);
    auto rec = TakeDrawRecord();
    EXPECT_EQ(0, Count(rec, "HcDevDrawPolyline"));
    EXPECT_EQ(std::vector<std::string>{"12b"}, Texts(rec));

    gOptnGraf.HausShape = 1;
    hau->DrawShape(0);
    rec = TakeDrawRecord();
    // Roof from half a width left of the wall to half a width right, the
    // ridge one height above the body.
    EXPECT_EQ(1, Count(rec, "HcDevDrawPolyline 3 (32,63) (50,72) (68,63)"));
    EXPECT_EQ(1, Count(rec, "HcDevDrawPolyline 5 (38,54) (62,54) (62,66) (38,66) (38,54)"));
}

// Pasting: the house's node and client are mapped to the numbers the pasted
// node and pipe got; the meter's node and house likewise.
TEST_F(HouseMeterTest, PasteMapsNodeClientAndHouse)
{
    Open({"('K1', 1, 10.0, 20.0, '1', '', 'S7', '', 2, '', 1)"},
         {"('K1', 1, 30.0, 20.0, 1, 1234.5, False, '')"});
    ASSERT_FALSE(HasFatalFailure());
    std::vector<char> hauBuf(size_t(Houses()->DB()->RecSize()) + 256);
    std::vector<char> meterBuf(size_t(Meters()->DB()->RecSize()) + 256);
    ASSERT_EQ(0, Hau(1)->SaveToBuffer(hauBuf.data(), unsigned(hauBuf.size())));
    ASSERT_EQ(0, Meter(1)->SaveToBuffer(meterBuf.data(), unsigned(meterBuf.size())));
    gPasting = 1;
    NotePasteArrNo(mNetz->Obj(KNOMNGR), 1, 3);
    NotePasteArrNo(mNetz->Obj(LEIMNGR), 1, 2);
    auto* hau = dynamic_cast<CHauObj*>(Houses()->AddObjects(1));
    ASSERT_NE(nullptr, hau);
    ASSERT_EQ(0, hau->LoadFromBuffer(hauBuf.data(), unsigned(hauBuf.size())));
    NotePasteArrNo(Houses(), 1, 2);
    auto* meter = dynamic_cast<CMeterObj*>(Meters()->AddObjects(1));
    ASSERT_NE(nullptr, meter);
    ASSERT_EQ(0, meter->LoadFromBuffer(meterBuf.data(), unsigned(meterBuf.size())));
    ClearPasteArrNos();
    gPasting = 0;
    EXPECT_EQ(3, hau->mKnoNo);
    EXPECT_EQ(3, meter->mKnoNo);
    EXPECT_EQ(2, meter->mHauNo);
    // The house's client number is its PIPENO.
    EXPECT_EQ("'K1' 1 2 1\n'K3' 3 2 2\n", Table("HTEST.DBF", "KNOTENNAME KNONUM CLIENTTYP PIPENO"));
    EXPECT_EQ("'K1' 1 1\n'K3' 3 2\n", Table("MTEST.CON", "KNAM KNONUM HAUSINDEX"));
}

// The counter's text: eight characters with a decimal comma; a reading of
// more than eight digits is formatted without decimals and marked as an
// overflow, so that the counter never shows its leading digits as another
// number.
TEST_F(HouseMeterTest, MeterReadingTextAndOverflowMark)
{
    struct Case {
        double value;
        const char* text;
        bool overflow;
    } cases[] = {{1234.5, "01234,50", false},   {0, "00000,00", false},
                 {-1.5, "-0001,50", false},     {12345678.4, "12345678", false},
                 {123456789.25, "123456789", true}};
    for (const Case& c : cases) {
        bool overflow = !c.overflow;
        EXPECT_EQ(c.text, MeterReadingText(c.value, &overflow)) << c.value;
        EXPECT_EQ(c.overflow, overflow) << c.value;
    }

    Open({}, {"('K1', 1, 30.0, 20.0, 0, 1234.5, False, '')", "('K2', 2, 30.0, 20.0, 0, 123456789.25, False, '')"});
    ASSERT_FALSE(HasFatalFailure());
    gOptnGraf.FachData = 0;
    gOptnGraf.MeterConnectKno = 0;
    Meter(1)->mPos.SetDev(100.0, 50.0);
    Meter(2)->mPos.SetDev(100.0, 50.0);
    TakeDrawRecord();
    Meter(1)->DrawShape(0);
    auto rec = TakeDrawRecord();
    EXPECT_EQ((std::vector<std::string>{"0", "1", "2", "3", "4", ",", "5", "0"}), Texts(rec));
    // Seven separators between the eight cells.
    EXPECT_EQ(7, Count(rec, "HcDevDrawPolyline 2"));
    Meter(2)->DrawShape(0);
    rec = TakeDrawRecord();
    EXPECT_EQ(std::vector<std::string>(8, "#"), Texts(rec));
}

// A meter far outside the window is shown while its node is, even with its
// house hidden, as long as meters follow their nodes.
TEST_F(HouseMeterTest, MeterIsShownThroughItsNodeWhileItsHouseIsHidden)
{
    Open({"('K1', 1, 10.0, 20.0, '1', '', 'S7', '', 0, '', 0)"},
         {"('K1', 1, 30.0, 20.0, 1, 1.0, False, '')"});
    ASSERT_FALSE(HasFatalFailure());
    CMeterObj* meter = Meter(1);
    gApplWin.WinRect.Set(0, 0, 1000, 1000, GSS);
    meter->mPos.SetDev(5000.0, 5000.0);
    Hau(1)->SetShown(0);
    Kno(1)->SetShown(1);
    EXPECT_EQ(1, meter->IsInView());
    EXPECT_EQ(1, meter->DependsOn(Kno(1), 0));
    gOptnGraf.MeterConnectKno = 0;
    EXPECT_EQ(0, meter->IsInView());
    Hau(1)->SetShown(1);
    EXPECT_EQ(1, meter->IsInView());
}

} // namespace
