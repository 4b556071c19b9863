// Regulators and two-pole tanks over real networks: creation with its
// refusals and the name question, the end node held and released as AKTIV,
// deletion and restoring change (tables read back by python3-dbfread), the
// name check against every other regulator, dialog 515, and the two-pole
// tank's volumes, drawing, node reset and dialog 507.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/loadprof/TwoPlateSymbol.h"
#include "SOURCE/objects/DrawAttribs.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint16_t kRegMngr = 7;
constexpr uint16_t kTank2Mngr = 33;
constexpr const char* kKnoFields = "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); "
                                   "DSTATUS C(2); PMESS N(10,3)";
constexpr const char* kRegFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); "
                                   "RNAM C(12); SYMBOL N(2,0); PMESS N(8,2); QSOLL N(8,2); RTYP C(1); "
                                   "RSTATUS C(1); AKTIV L; OFFEN L; ZU L";
constexpr const char* kTankFields = "ANFNAM C(20); ENDNAM C(20); ANFNR N(8,0); ENDNR N(8,0); PARALLEL N(4,0); "
                                    "HMAX N(8,2); HMIN N(8,2); HIST N(8,2); FLAECHE N(8,2); HSTART N(8,2); "
                                    "BEHTYP C(20); VOLUMIST N(12,3); VOLUMAX N(12,3)";

std::string KnoRow(const std::string& name, double x, double inflow, const char* fstatus, const char* dstatus)
{
    char row[200];
    std::snprintf(row, sizeof row, "('%s', %g, 0, %g, '%s', '%s', 0)", name.c_str(), x, inflow, fstatus, dstatus);
    return row;
}

class RegulatorTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSavedPrefs = gNewObjPrefs;
        gNewObjPrefs.NewReqParams = 0;
        // Messages are logged only, so that the answers queued for the name
        // questions reach those questions.
        gNoMessageDlog = 1;
    }
    void TearDown() override
    {
        if (mDlg != NULL_WIN)
            xvt_vobj_destroy(mDlg);
        gNewObjPrefs = mSavedPrefs;
        gNoMessageDlog = 0;
        DrawWindowFixture::TearDown();
    }

    // K1 .. K5 in a row; K3 carries an inflow of 5 and is the start, K4 the
    // end of regulator REG 1 (the rows given); two-pole tanks and further
    // tables as given.
    void Open(std::vector<std::string> regs, std::vector<std::string> tanks = {},
              std::vector<zlxtest::DbfSpec> more = {})
    {
        std::vector<zlxtest::DbfSpec> tables = {{"RTEST.DBF", kRegFields, regs}, {"BTEST.DBX", kTankFields, tanks}};
        for (auto& t : more)
            tables.push_back(std::move(t));
        OpenNet('W',
                {KnoRow("K1", 0, 0, "", "!"), KnoRow("K2", 100, 0, "?", "!"), KnoRow("K3", 200, 5, "", ""),
                 KnoRow("K4", 300, 0, "", ""), KnoRow("K5", 400, 0, "", "")},
                {}, std::move(tables), kKnoFields);
        if (HasFatalFailure())
            return;
        Window();
        SetView();
        for (int n = 1; n <= 5; ++n)
            Place(n, 100.0 * n, 150);
    }

    CRegObj* Reg(int n) { return dynamic_cast<CRegObj*>(mNetz->Obj(kRegMngr)->GetObj(n)); }
    C2PolBehObj* Tank(int n) { return dynamic_cast<C2PolBehObj*>(mNetz->Obj(kTank2Mngr)->GetObj(n)); }

    // Creates a regulator from node a to node b as the input mode does: a
    // refused one is discarded. Its result.
    int CreateReg(int a, int b)
    {
        auto* reg = dynamic_cast<CRegObj*>(mNetz->Obj(kRegMngr)->AddObjects(1));
        EXPECT_NE(nullptr, reg);
        const int r = reg ? reg->Create(Kno(a), Kno(b), nullptr, nullptr, 0) : -2;
        if (r != 0 && reg)
            (void)reg->Remove();
        return r;
    }

    // The next name questions get these answers in turn (null: Cancel);
    // the texts proposed are collected.
    void Answer(std::vector<const char*> texts)
    {
        for (const char* text : texts)
            kit::PostToGuiThread([this, text] {
                const WINDOW win = StrDlogWin();
                char shown[256] = {};
                xvt_vobj_get_title(xvt_win_get_ctl(win, STRDLG_EDIT), shown, sizeof shown);
                mProposed.push_back(shown);
                if (text)
                    xvt_vobj_set_title(xvt_win_get_ctl(win, STRDLG_EDIT), text);
                EVENT ev = MakeEvent(E_CONTROL);
                ev.v.ctl.id = short(text ? 1 : 2);
                xvt_win_dispatch_event(win, &ev);
            });
    }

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
    // The node's row: ZUFLUSS FSTATUS DSTATUS PMESS.
    std::string NodeState(int n)
    {
        const std::string all = Table("KTEST.DBF", "KNAM ZUFLUSS FSTATUS DSTATUS PMESS");
        const std::string key = "'K" + std::to_string(n) + "' ";
        const size_t at = all.find(key);
        return at == std::string::npos ? "" : all.substr(at + key.size(), all.find('\n', at) - at - key.size());
    }
    int Messages(const std::string& text)
    {
        const std::string trace = TraceText();
        int n = 0;
        for (size_t at = trace.find(text); at != std::string::npos; at = trace.find(text, at + 1))
            ++n;
        return n;
    }

    void OpenDialog(CKyxDrawObj* obj, int no)
    {
        mDlg = CreateResDlg(
            no, WD_MODELESS, EM_ALL,
            [](WINDOW w, EVENT* ev) -> long {
                return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
            },
            reinterpret_cast<long>(obj));
        ASSERT_NE(NULL_WIN, mDlg);
    }
    void Send(int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(mDlg, &ev);
    }
    std::string CtlText(int id)
    {
        char buf[512] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(mDlg, id), buf, sizeof buf);
        return buf;
    }

    NewObjPrefs mSavedPrefs;
    WINDOW mDlg = NULL_WIN;
    std::vector<std::string> mProposed;
};

const char* kReg1 = "('K3', 'K4', 3, 4, 0, 'REG 1', 0, 2.5, 0, 'P', '', None, False, False)";

// A new regulator proposes "REG <number>", stores the answer upper case and
// trimmed and holds its end node; an empty answer cancels; a second
// regulator end, or
// a regulator start at the start node, refuses the regulator with 1510.
TEST_F(RegulatorTest, CreationNamesAndRefusals)
{
    Open({kReg1});
    ASSERT_FALSE(HasFatalFailure());
    // Opening the network changed no node.
    EXPECT_EQ("5.0 '' '' 0.0", NodeState(3));
    EXPECT_EQ("0.0 '' '' 0.0", NodeState(4));

    Answer({"  new reg  "});
    ASSERT_EQ(0, CreateReg(1, 2));
    EXPECT_EQ((std::vector<std::string>{"REG 2"}), mProposed);
    EXPECT_NE(std::string::npos, Table("RTEST.DBF", "RNAM").find("'NEW REG'"));
    EXPECT_EQ("0.0 '?' '!' 0.0", NodeState(2));

    const std::string refused = GetStr1(1510);
    Answer({"X"});
    EXPECT_EQ(-1, CreateReg(5, 2)); // a second regulator ending at K2
    EXPECT_EQ(-1, CreateReg(3, 5)); // a second regulator starting at K3
    EXPECT_EQ(2, Messages("K5"));
    Answer({""});
    EXPECT_EQ(-1, CreateReg(5, 1)); // an empty name
    EXPECT_EQ(2, mNetz->Obj(kRegMngr)->Count());
    EXPECT_EQ("0.0 '' '!' 0.0", NodeState(1));
}

// A consumer refuses a regulator at its end node only, a tank at either
// node; a refused regulator is not kept.
TEST_F(RegulatorTest, ConsumerAtTheEndAndTankAtEitherNodeRefuse)
{
    const char* dep = "KNAM C(20); KNONUM N(8,0); DELTAX N(10,0); DELTAY N(10,0)";
    Open({kReg1}, {}, {{"ATEST.DBF", dep, {"('K2', 2, 3000, 0)"}}, {"BTEST.DBF", dep, {"('K5', 5, 3000, 0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1, mNetz->Obj(ABNMNGR)->Count());
    ASSERT_EQ(1, mNetz->Obj(BEHMNGR)->Count());
    struct Case {
        int from, to, result;
    } cases[] = {{1, 2, -1}, {5, 1, -1}, {1, 5, -1}, {2, 1, 0}};
    for (const Case& c : cases) {
        if (c.result == 0)
            Answer({"FREE"});
        EXPECT_EQ(c.result, CreateReg(c.from, c.to)) << c.from << " " << c.to;
    }
    EXPECT_EQ(2, mNetz->Obj(kRegMngr)->Count());
    EXPECT_EQ("'REG 1'\n'FREE'\n", Table("RTEST.DBF", "RNAM"));
}

// A pasted copy of a regulator whose name is taken asks for the name (the
// taken one proposed), as a new regulator does; the suffix that the
// paste's identifier rule gave while the record came over is not kept, and
// the local-ID index knows the copy by the name given.
TEST_F(RegulatorTest, PastedCopyWithATakenNameAsksForTheName)
{
    Open({kReg1});
    ASSERT_FALSE(HasFatalFailure());
    CKyxObjArr* regs = mNetz->Obj(kRegMngr);
    std::vector<char> buf(size_t(regs->DB()->RecSize()) + 256);
    ASSERT_EQ(0, Reg(1)->SaveToBuffer(buf.data(), unsigned(buf.size())));
    gPasting = 1;
    NotePasteArrNo(mNetz->Obj(KNOMNGR), 3, 1);
    NotePasteArrNo(mNetz->Obj(KNOMNGR), 4, 2);
    auto* copy = dynamic_cast<CRegObj*>(regs->AddObjects(1));
    ASSERT_NE(nullptr, copy);
    Answer({"reg2"});
    const int r = copy->LoadFromBuffer(buf.data(), unsigned(buf.size()));
    ClearPasteArrNos();
    gPasting = 0;
    ASSERT_EQ(0, r);
    EXPECT_EQ(mProposed, std::vector<std::string>{"REG 1"});
    EXPECT_EQ("'REG 1'\n'REG2'\n", Table("RTEST.DBF", "RNAM"));
    EXPECT_EQ(regs->FindLocalID("REG2"), copy);
    EXPECT_EQ(regs->FindLocalID("REG 1-A"), nullptr);
}

// AKTIV off and read again releases the end node and sets the start
// node's inflow to 0; on again holds the end node; deleting releases and
// restoring holds. Inactive regulators count as closed and are drawn in
// palette colour 8.
TEST_F(RegulatorTest, ActiveStateHoldsAndReleasesTheNodes)
{
    Open({kReg1});
    ASSERT_FALSE(HasFatalFailure());
    CRegObj* reg = Reg(1);
    ASSERT_NE(nullptr, reg);
    EXPECT_EQ(0, reg->IsClosed());
    const auto setActive = [&](int on) {
        ASSERT_EQ(0, reg->GoToRec());
        reg->SetLogical(REGFLDAKTIV, on);
        ASSERT_EQ(0, reg->FlushRec());
        ASSERT_EQ(0, reg->GoToRec());
        reg->ReadRec();
    };
    // Held first, as the calculation expects of an active regulator.
    setActive(0);
    setActive(1);
    EXPECT_EQ("0.0 '?' '!' 0.0", NodeState(4));
    const auto drawnGrey = [&] {
        TakeDrawRecord();
        reg->DrawShape(0);
        const auto rec = TakeDrawRecord();
        return std::find(rec.begin(), rec.end(), "SetAllDrawColors 1 8") != rec.end();
    };
    EXPECT_FALSE(drawnGrey());
    setActive(0);
    EXPECT_TRUE(drawnGrey());
    EXPECT_EQ(1, reg->IsClosed());
    EXPECT_EQ("0.0 '' '' 0.0", NodeState(3));
    EXPECT_EQ("0.0 '' '' 0.0", NodeState(4));
    setActive(1);
    EXPECT_EQ(0, reg->IsClosed());
    EXPECT_EQ("0.0 '?' '!' 0.0", NodeState(4));

    ASSERT_EQ(0, reg->Delete());
    EXPECT_EQ("0.0 '' '' 0.0", NodeState(4));
    ASSERT_EQ(0, reg->Restore());
    EXPECT_EQ("0.0 '?' '!' 0.0", NodeState(4));

    // While a network is opened nothing changes.
    gApplState.ReadingNetz = 1;
    setActive(0);
    gApplState.ReadingNetz = 0;
    EXPECT_EQ("0.0 '?' '!' 0.0", NodeState(4));
}

// The name check compares with every other regulator, also the last one,
// and never with the checked regulator itself; a duplicate (any case,
// trimmed) is shown with 1511 and asked again with the name proposed.
TEST_F(RegulatorTest, NameCheckSkipsItselfButNotTheLast)
{
    Open({kReg1, "('K1', 'K2', 1, 2, 0, 'LAST', 0, 0, 0, 'P', '', True, False, False)"});
    ASSERT_FALSE(HasFatalFailure());
    char name[256] = "REG 1";
    EXPECT_EQ(0, Reg(1)->CheckRegName(name, 1));
    EXPECT_STREQ("REG 1", name);
    EXPECT_TRUE(mProposed.empty());

    std::snprintf(name, sizeof name, "%s", " last");
    Answer({"other"});
    EXPECT_EQ(0, Reg(1)->CheckRegName(name, 1));
    EXPECT_STREQ("OTHER", name);
    EXPECT_EQ((std::vector<std::string>{"LAST"}), mProposed);
    EXPECT_EQ(1, Messages("\"LAST\""));
}

// Dialog 515: RTYP "Q" checks radio 11; RSTATUS "P" shows 1513 with 762,
// OFFEN 1514; the units are those of the regulator table; an invalid set point keeps the dialog open with nothing
// stored; OK stores PMESS, AKTIV, RTYP and SYMBOL.
TEST_F(RegulatorTest, DialogShowsAndStoresTheRegulator)
{
    Open({"('K3', 'K4', 3, 4, 0, 'REG 1', 2, 2.5, 7, 'Q', 'P', True, True, False)"});
    ASSERT_FALSE(HasFatalFailure());
    CRegObj* reg = Reg(1);
    ASSERT_EQ(515, reg->EditDlgNo(0));
    OpenDialog(reg, 515);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(mDlg, 11)));
    EXPECT_FALSE(xvt_ctl_is_checked(xvt_win_get_ctl(mDlg, 10)));
    char line[512];
    std::snprintf(line, sizeof line, GetStr1(1513), GetStr1(762));
    EXPECT_EQ(line, CtlText(60));
    EXPECT_EQ(GetStr1(1514), CtlText(61));
    EXPECT_EQ(GetStr1(1518), CtlText(40));
    EXPECT_EQ("2.50", CtlText(19));
    // The units come from the regulator table's own column descriptions.
    CKyxDbObj* db = mNetz->Obj(kRegMngr)->DB();
    const OneObjFld* pmess = db->FldDesc(db->CheckFldRef(REGFLDPMESS));
    ASSERT_NE(nullptr, pmess);
    EXPECT_EQ(pmess->Unit, CtlText(30));
    EXPECT_EQ(0, Messages("Typ > 0 && Typ <= mMaxObj"));
    EXPECT_EQ(2, xvt_list_get_sel_index(xvt_win_get_ctl(mDlg, 18)));
    EXPECT_TRUE(xvt_ctl_is_checked(xvt_win_get_ctl(mDlg, 20)));

    Send(10);
    EXPECT_EQ(GetStr1(1516), CtlText(40));
    Send(20);
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 19), "abc");
    Send(1);
    EXPECT_TRUE(xvt_vobj_is_valid(mDlg));
    EXPECT_EQ("'Q' 2.5 True\n", Table("RTEST.DBF", "RTYP PMESS AKTIV"));

    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 19), "3.5");
    xvt_list_set_sel(xvt_win_get_ctl(mDlg, 18), 5, true);
    Send(1);
    mDlg = NULL_WIN;
    EXPECT_EQ("'P' 3.5 False 5\n", Table("RTEST.DBF", "RTYP PMESS AKTIV SYMBOL"));
    EXPECT_EQ(1, reg->IsClosed());
    EXPECT_EQ("0.0 '' '' 0.0", NodeState(4));
}

// The contents rectangle the tank symbol drew last: x1 y1 x2 y2.
std::vector<int> ContentsRect(const std::vector<std::string>& rec)
{
    std::vector<int> r(4);
    for (const std::string& line : rec)
        if (line.rfind("HcDevDrawRect ", 0) == 0)
            std::sscanf(line.c_str(), "HcDevDrawRect %d %d %d %d", &r[0], &r[1], &r[2], &r[3]);
    return r;
}

// Two-pole tanks: HMAX 0 with a level of 2 draws an empty vessel (the
// contents rectangle ends on the vessel's bottom) without dividing; the
// volumes come from the area without a type; deleting clears both node
// modes; in dialog 507 an invalid maximum level keeps the dialog open with
// nothing stored, a chosen tank type locks area and maximum level and no
// type unlocks them, and OK stores the values.
TEST_F(RegulatorTest, TwoPoleTankVolumesDrawingDeletionAndDialog)
{
    Open({}, {"('K1', 'K2', 1, 2, 0, 0, 0, 2, 10, 1, '', 0, 0)"});
    ASSERT_FALSE(HasFatalFailure());
    C2PolBehObj* tank = Tank(1);
    ASSERT_NE(nullptr, tank);
    tank->RecordChanged(2);
    EXPECT_EQ("20.0 0.0\n", Table("BTEST.DBX", "VOLUMIST VOLUMAX"));
    TakeDrawRecord();
    EXPECT_EQ(0, tank->DrawShape(0));
    const std::vector<int> contents = ContentsRect(TakeDrawRecord());
    const StrPartGeom& part = SharedStrPartGeom();
    ASSERT_GT(part.mSymHalf, 0);
    EXPECT_EQ(part.mMidY - part.mSymHalf, contents[3]);
    EXPECT_LE(contents[3] - contents[1], 2 * int(gSize.UnitY));
    EXPECT_EQ(0, tank->DrawShape(1));

    OpenDialog(tank, 507);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ("10", CtlText(10));
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 8), "abc");
    Send(1);
    ASSERT_TRUE(xvt_vobj_is_valid(mDlg));
    EXPECT_EQ("0.0 10.0 1.0\n", Table("BTEST.DBX", "HMAX FLAECHE HSTART"));
    WINDOW list = xvt_win_get_ctl(mDlg, 1011);
    ASSERT_NE(NULL_WIN, list);
    EXPECT_TRUE(xvt_vobj_is_enabled(xvt_win_get_ctl(mDlg, 8)));
    xvt_list_add(list, -1, "-");
    xvt_list_add(list, -1, "ZYL");
    xvt_list_set_sel(list, 1, true);
    Send(1011);
    for (int id : {8, 108, 408, 10, 110, 410})
        EXPECT_FALSE(xvt_vobj_is_enabled(xvt_win_get_ctl(mDlg, id))) << id;
    xvt_list_set_sel(list, 0, true);
    Send(1011);
    EXPECT_TRUE(xvt_vobj_is_enabled(xvt_win_get_ctl(mDlg, 8)));
    EXPECT_TRUE(xvt_vobj_is_enabled(xvt_win_get_ctl(mDlg, 10)));
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 8), "5");
    xvt_vobj_set_title(xvt_win_get_ctl(mDlg, 10), "2.5");
    Send(1);
    if (xvt_vobj_is_valid(mDlg))
        Send(2);
    mDlg = NULL_WIN;
    EXPECT_EQ("5.0 2.5 1.0\n", Table("BTEST.DBX", "HMAX FLAECHE HSTART"));

    ASSERT_EQ(0, tank->Delete());
    EXPECT_EQ("0.0 '' '' 0.0", NodeState(1));
    EXPECT_EQ("0.0 '' '' 0.0", NodeState(2));
}

// A tank with a type takes its volumes from the tank-type catalogue (a
// cylinder of area 3 there), not from its own area of 10.
TEST_F(RegulatorTest, TwoPoleTankTypeGivesTheVolumes)
{
    Open({}, {"('K1', 'K2', 1, 2, 0, 3, 0, 2, 10, 1, 'ZYL', 0, 0)"},
         {{"BTEST.TBL", "NAME C(20); HMAX N(8,2); FORM C(1); FLAECHE N(8,2)", {"('ZYL', 10, 'Z', 3)"}}});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(nullptr, Tank(1));
    Tank(1)->RecordChanged(2);
    EXPECT_EQ("6.0 9.0\n", Table("BTEST.DBX", "VOLUMIST VOLUMAX"));
}

// The two-pole tank draws its link as the two-plate symbol: the halves
// from the ends to h + 5 units above and below the symbol point along the
// link's direction, the plates across with the parameters (1, 0).
TEST_F(RegulatorTest, TwoPoleTankDrawsTheTwoPlateSymbol)
{
    Open({}, {"('K1', 'K2', 1, 2, 0, 0, 0, 2, 10, 1, '', 0, 0)"});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(nullptr, Tank(1));
    TakeDrawRecord();
    EXPECT_EQ(0, DrawTwoPlateSymbol(Tank(1)));
    std::vector<std::string> lines;
    for (const std::string& line : TakeDrawRecord())
        if (line.rfind("DrawLineWithLineType", 0) == 0)
            lines.push_back(line);
    const StrPartGeom& g = SharedStrPartGeom();
    ASSERT_GT(g.mSymHalf, 0);
    const int sx = DevInt(g.mMidX);
    const int h = g.mSymHalf;
    const double u5 = 5 * double(gSize.UnitY);
    const int above = DevInt(g.mMidY + h + u5);
    const int below = DevInt(g.mMidY - h - u5);
    const int type = Tank(1)->DrawAttribs()->LineType();
    const auto line = [type](int x1, int y1, int x2, int y2, double a, double b) {
        char text[160];
        std::snprintf(text, sizeof text, "DrawLineWithLineType (%d,%d) (%d,%d) %d 0 %g %g", x1, y1, x2, y2, type, a, b);
        return std::string(text);
    };
    EXPECT_EQ((std::vector<std::string>{
                  line(g.mX1, g.mY1, sx, above, g.mUx, g.mUy),
                  line(sx, DevInt(g.mMidY + h - 1), sx, above, 1, 0),
                  line(sx, below, g.mX2, g.mY2, g.mUx, g.mUy),
                  line(sx, below, sx, DevInt(g.mMidY - h), 1, 0),
              }),
              lines);
}

} // namespace
