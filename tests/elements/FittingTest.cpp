// Fittings, hydrants and defect points over real networks: the kind lists
// both ways, the shut-off and line-gap kinds, the kind of a new fitting,
// the third switch refused on a cable, the symbols of the kinds in the
// drawing record, dialog 500 with its record read back by
// python3-dbfread, and the defect point's columns taken from its pipe.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/elements/OnStr.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFittingFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); SCHIEBNO C(20); LOCKED L; XRECHTS N(12,3); YHOCH N(12,3)";
constexpr const char* kHydrantFields =
    "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); DRAWDIR C(1); SCHIEBNO C(20); XRECHTS N(12,3); YHOCH N(12,3)";
constexpr const char* kDefectFields = "CLIENTTYP N(4,0); CLIENTNO N(8,0); TYP N(4,0); STOER L; DRUMAXID C(10); "
                                      "Strasse C(20); KNR N(6,0); HA_ID C(10); XRECHTS N(12,3); YHOCH N(12,3)";

class FittingTest : public DrawWindowFixture {
protected:
    void SetUp() override
    {
        DrawWindowFixture::SetUp();
        mSavedPrefs = gNewObjPrefs;
        gNewObjPrefs.NewReqParams = 0;
        kit::ClearScriptedAnswers();
        mSavedBatch = gBatchMode;
        gBatchMode = 0;
    }
    void TearDown() override
    {
        if (mWin != NULL_WIN)
            xvt_vobj_destroy(mWin);
        kit::ClearScriptedAnswers();
        gBatchMode = mSavedBatch;
        ResetStrPartCache();
        gNewObjPrefs = mSavedPrefs;
        DrawWindowFixture::TearDown();
    }

    // A pipe K1 - K2 (and K3 - K4) with the tables given; the pipes drawn
    // from view (1000, 1000) to (1200, 1000) and (1000, 1200) upwards.
    void Open(char medium, std::vector<zlxtest::DbfSpec> extra,
              const std::vector<std::string>& pipes = {PipeRow("K1", "K2"), PipeRow("K3", "K4")})
    {
        OpenNet(medium, {NodeRow("K1", 0, 0), NodeRow("K2", 100, 0), NodeRow("K3", 0, 50), NodeRow("K4", 0, 150)},
                pipes, std::move(extra));
        if (HasFatalFailure())
            return;
        SetView();
        gSize.PixPerMm = 3.7f;
        gUserSizes.Hys = 4;
        gUserSizes.Hyd = 4;
        Place(1, 1000, 1000);
        Place(2, 1200, 1000);
        Place(3, 1000, 1200);
        Place(4, 1000, 1400);
        for (int n = 1; n <= 4; ++n) {
            Kno(n)->SetDisplayClass(0);
            Kno(n)->SetShown(1);
        }
        TakeDrawRecord();
    }

    CLeiObj* Pipe(int n) { return dynamic_cast<CLeiObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }
    CHysObj* Hys(uint16_t mngr, int n) { return dynamic_cast<CHysObj*>(mNetz->Obj(mngr)->GetObj(n)); }

    // A new object of the manager on pipe n at view (x, y), bound by hand.
    CHysObj* OnPipe(uint16_t mngr, int pipe, double x, double y, int kind)
    {
        auto* hys = dynamic_cast<CHysObj*>(mNetz->Obj(mngr)->AddObjects(1));
        EXPECT_NE(hys, nullptr);
        if (!hys)
            return nullptr;
        hys->mLeiArr = mNetz->Obj(LEIMNGR);
        hys->mLeiNo = pipe;
        hys->mPos.SetDev(x, y);
        hys->mPartNo = 0;
        hys->mOffset = 50;
        hys->mHysTyp = uint16_t(kind);
        return hys;
    }

    // The drawing record of the object's symbol.
    std::vector<std::string> Drawn(CHysObj* hys)
    {
        TakeDrawRecord();
        hys->DrawShape(0);
        return TakeDrawRecord();
    }
    static std::vector<std::string> With(const std::vector<std::string>& rec, const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& l : rec)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
    // The numbers of a record line after its name ("(x,y)" counts two).
    static std::vector<int> Numbers(const std::string& line)
    {
        std::string s = line.substr(line.find(' ') + 1);
        for (char& c : s)
            if (c == '(' || c == ')' || c == ',')
                c = ' ';
        std::istringstream in(s);
        std::vector<int> out;
        for (int v; in >> v;)
            out.push_back(v);
        return out;
    }

    std::vector<std::string> Python(const std::string& script)
    {
        (void)mNetz->Flush();
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", script, mDir.string()}, out)) << out;
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        return lines;
    }

    WINDOW Dialog(CHysObj* hys)
    {
        if (mWin != NULL_WIN)
            xvt_vobj_destroy(mWin);
        mWin = CreateResDlg(
            500, WD_MODELESS, EM_ALL,
            [](WINDOW w, EVENT* ev) -> long {
                return reinterpret_cast<CKyxDrawObj*>(xvt_vobj_get_data(w))->EditDlgDispatch(w, ev);
            },
            reinterpret_cast<long>(hys));
        return mWin;
    }
    void Send(int id)
    {
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(id);
        xvt_win_dispatch_event(mWin, &ev);
    }
    WINDOW Ctl(int id) { return xvt_win_get_ctl(mWin, id); }

    NewObjPrefs mSavedPrefs;
    int mSavedBatch = 0;
    WINDOW mWin = NULL_WIN;
};

} // namespace

TEST(FittingKinds, ListEntriesAndValuesBothWays)
{
    // Fittings: entries 0..10; hydrants 0..8; switches 0..5.
    const std::vector<int> fittings = {2, 4, 6, 8, 10, 12, 13, 14, 15, 17, 18};
    for (int i = 0; i < int(fittings.size()); ++i) {
        EXPECT_EQ(FittingValueOfEntry(i), fittings[size_t(i)]) << i;
        EXPECT_EQ(FittingEntryOfValue(fittings[size_t(i)]), i) << i;
        // A closed variant lists under its open kind.
        if (!HasNoClosedVariant(fittings[size_t(i)])) {
            EXPECT_EQ(FittingEntryOfValue(fittings[size_t(i)] + 1), i) << i;
        }
    }
    for (int i = 0; i < 9; ++i) {
        const int v = i == 0 ? 1 : i + 9;
        EXPECT_EQ(HydrantValueOfEntry(i), v);
        EXPECT_EQ(HydrantEntryOfValue(v), i);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(SwitchValueOfEntry(i), 20 + 2 * i);
        EXPECT_EQ(SwitchEntryOfValue(20 + 2 * i), i);
        EXPECT_EQ(SwitchEntryOfValue(21 + 2 * i), i);
    }
    for (int v : {8, 12, 13, 14, 17})
        EXPECT_EQ(HasNoClosedVariant(v), 1) << v;
}

TEST_F(FittingTest, ShutOffAndLineGapKinds)
{
    Open('W', {{"DTEST.DBF", kFittingFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    CHysObj* hys = OnPipe(HYSMNGR, 1, 1100, 1000, 0);
    const std::vector<int> shut = {3, 5, 7, 11, 16, 19, 21, 23, 25, 27, 29, 31};
    const std::vector<int> through = {0, 1, 2, 13, 14, 18, 19, 22, 23, 24, 25};
    for (int v = 0; v <= 40; ++v) {
        const bool isShut = std::find(shut.begin(), shut.end(), v) != shut.end();
        EXPECT_EQ(IsShutOffTyp(v), isShut ? 1 : 0) << v;
        hys->mHysTyp = uint16_t(v);
        EXPECT_EQ(hys->IsShutOff(), isShut ? 1 : 0) << v;
        EXPECT_EQ(hys->InterruptsLine(), std::find(through.begin(), through.end(), v) == through.end() ? 1 : 0) << v;
    }
    // An inactive closed fitting shuts nothing unless its control flap does.
    hys->mHysTyp = 3;
    hys->mState |= 0x2;
    EXPECT_EQ(hys->IsShutOff(), 0);
    hys->mRuleState = 1;
    EXPECT_EQ(hys->IsShutOff(), 1);
}

TEST_F(FittingTest, KindOfNewFittings)
{
    struct Case {
        char medium;
        uint16_t mngr;
        const char* eltSwitch;
        const char* schTyp;
        int kind;
    };
    for (const Case& c : {Case{'E', HYSMNGR, "J", "0", 20}, Case{'E', HYSMNGR, "N", "0", 21},
                          Case{'W', HYSMNGR, "J", "7", 7}, Case{'W', HYSMNGR, "J", "0", 2},
                          Case{'W', HYDMNGR, "J", "7", 1}}) {
        SCOPED_TRACE(std::string(1, c.medium) + c.eltSwitch + c.schTyp);
        Open(c.medium, {{"DTEST.DBF", kFittingFields, {}}, {"DTEST.HYD", kHydrantFields, {}}});
        ASSERT_FALSE(HasFatalFailure());
        std::snprintf(gNewObjPrefs.StrEltSwitch, sizeof gNewObjPrefs.StrEltSwitch, "%s", c.eltSwitch);
        std::snprintf(gNewObjPrefs.SchTyp, sizeof gNewObjPrefs.SchTyp, "%s", c.schTyp);
        auto* hys = dynamic_cast<CHysObj*>(mNetz->Obj(c.mngr)->AddObjects(1));
        ASSERT_NE(hys, nullptr);
        hys->Activate();
        EXPECT_EQ(hys->HysTyp(), c.kind);
        mNetz->CloseNetwork();
    }
}

TEST_F(FittingTest, ThirdSwitchOnACableIsRefused)
{
    Open('E', {{"DTEST.DBF", kFittingFields, {"(2, 1, 20, 'S1', False, 20.0, 0.0)", "(2, 1, 21, 'S2', False, 80.0, 0.0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    const int32_t before = mNetz->Obj(HYSMNGR)->Count();
    CHysObj* third = OnPipe(HYSMNGR, 1, 1100, 1000, 20);
    const CWorldPoint at(1100.0, 1000.0);
    EXPECT_EQ(third->NewMouseMove(&at), -1);
    // The input mode discards the refused object.
    mNetz->Obj(HYSMNGR)->RemoveLast();
    std::fflush(gTraceFile);
    EXPECT_NE(TraceText().find("schon zwei Schalter"), std::string::npos) << TraceText();
    EXPECT_EQ(mNetz->Obj(HYSMNGR)->DB()->RecCount(), before);
    // The other cable takes one.
    CHysObj* other = OnPipe(HYSMNGR, 2, 1000, 1300, 20);
    const CWorldPoint on2(1000.0, 1300.0);
    EXPECT_EQ(other->NewMouseMove(&on2), 0);
    EXPECT_EQ(other->mLeiNo, 2);
    // A second one there: the switch being placed is not counted as one
    // already on the cable.
    CHysObj* second = OnPipe(HYSMNGR, 2, 1000, 1350, 20);
    const CWorldPoint on2b(1000.0, 1350.0);
    EXPECT_EQ(second->NewMouseMove(&on2b), 0);
    EXPECT_EQ(second->mLeiNo, 2);
}

TEST_F(FittingTest, SymbolsOfTheKinds)
{
    Open('W', {{"DTEST.DBF", kFittingFields, {}}, {"DTEST.HYD", kHydrantFields, {}}});
    ASSERT_FALSE(HasFatalFailure());
    CHysObj* hys = OnPipe(HYSMNGR, 1, 1100, 1000, 5);
    const StrPartGeom& rec = SharedStrPartGeom();

    // Kind 5: a circle and the two diagonals at 45 degrees.
    auto drawn = Drawn(hys);
    ASSERT_EQ(With(drawn, "HcDevDrawOval").size(), 1u);
    auto lines = With(drawn, "HcDevDrawPolyline");
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& l : lines) {
        const auto v = Numbers(l);
        ASSERT_EQ(v.size(), 5u) << l;
        EXPECT_EQ(std::abs(v[3] - v[1]), std::abs(v[4] - v[2])) << l;
    }
    const int h = hys->mHalfDX;
    ASSERT_GT(h, 0);

    // Kind 1: two circles, moved off the pipe by the second symbol size.
    hys->mHysTyp = 1;
    drawn = Drawn(hys);
    const auto ovals = With(drawn, "HcDevDrawOval");
    ASSERT_EQ(ovals.size(), 2u);
    for (const std::string& o : ovals) {
        const auto v = Numbers(o);
        EXPECT_EQ((v[0] + v[2]) / 2, 1100) << o;
        EXPECT_EQ((v[1] + v[3]) / 2, 1000 + rec.mSymSize2) << o;
    }

    // Kind 8: the half circle from the pipe's direction.
    hys->mHysTyp = 8;
    drawn = Drawn(hys);
    ASSERT_EQ(With(drawn, "HcDevDrawArc").size(), 1u);
    // The radius is the half length plus the screen's pixel unit.
    EXPECT_EQ(Numbers(With(drawn, "HcDevDrawArc")[0]), (std::vector<int>{1100, 1000, h + 1, 0, 1800}));

    // Kinds 10 and 11: the valve, filled only when shut.
    hys->mHysTyp = 10;
    EXPECT_TRUE(With(Drawn(hys), "HcDevDrawPolygon").empty());
    hys->mHysTyp = 11;
    EXPECT_EQ(With(Drawn(hys), "HcDevDrawPolygon").size(), 2u);

    // Kinds 15 and 16: the motor box with "M", filled for 16.
    for (int k : {15, 16}) {
        hys->mHysTyp = uint16_t(k);
        drawn = Drawn(hys);
        const auto texts = With(drawn, "HcDevDrawText");
        ASSERT_EQ(texts.size(), 1u) << k;
        EXPECT_EQ(texts[0].substr(texts[0].size() - 2), " M");
        EXPECT_EQ(With(drawn, "HcDevDrawPolygon").size(), k == 16 ? 1u : 0u);
    }

    // Kinds 20 and 21: the blade of a closed switch ends beyond the pipe,
    // that of an open one lifted by the symbol's width.
    hys->mHysTyp = 20;
    drawn = Drawn(hys);
    ASSERT_GE(With(drawn, "HcDevDrawPolyline").size(), 2u);
    EXPECT_EQ(Numbers(With(drawn, "HcDevDrawPolyline")[0]),
              (std::vector<int>{2, 1100 - h, 1000, 1100 + int(1.3 * h), 1000 + int(0.8 * h)}));
    hys->mHysTyp = 21;
    drawn = Drawn(hys);
    EXPECT_EQ(Numbers(With(drawn, "HcDevDrawPolyline")[0]), (std::vector<int>{2, 1100 - h, 1000, 1100 + h, 1000 + h}));
    // Below the middle of the pipe the switch turns round.
    hys->mOffset = 40;
    drawn = Drawn(hys);
    EXPECT_EQ(Numbers(With(drawn, "HcDevDrawPolyline")[0]), (std::vector<int>{2, 1100 + h, 1000, 1100 - h, 1000 - h}));
    hys->mOffset = 50;

    // Kinds 24 and 25: the square switch, filled in both.
    for (int k : {24, 25}) {
        hys->mHysTyp = uint16_t(k);
        EXPECT_EQ(With(Drawn(hys), "HcDevDrawPolygon").size(), 1u) << k;
    }

    // Kind 18: the bar and two lines ending at the bar's end C - N.
    hys->mHysTyp = 18;
    lines = With(Drawn(hys), "HcDevDrawPolyline");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Numbers(lines[0]), (std::vector<int>{2, 1100, 1000 - h, 1100, 1000 + h}));
    EXPECT_EQ(Numbers(lines[1])[3], 1100);
    EXPECT_EQ(Numbers(lines[1])[4], 1000 + h);
    EXPECT_EQ(Numbers(lines[2])[4], 1000 + h);

    // A hydrant of kind 11 beside the pipe: left (above a pipe pointing
    // right) by default, right with DRAWDIR R.
    auto* hyd = dynamic_cast<CHydObj*>(OnPipe(HYDMNGR, 1, 1100, 1000, 11));
    ASSERT_NE(hyd, nullptr);
    for (int side : {0, 2}) {
        hyd->mDrawDir = int16_t(side);
        drawn = Drawn(hyd);
        const auto circle = With(drawn, "HcDevDrawOval");
        ASSERT_EQ(circle.size(), 1u);
        const auto v = Numbers(circle[0]);
        EXPECT_EQ((v[1] + v[3]) / 2, side == 2 ? 1000 - rec.mSymSize2 : 1000 + rec.mSymSize2) << side;
    }
}

TEST_F(FittingTest, DefectPointSymbolAndColumnsFromThePipe)
{
    const char* pipeFields = "ANFNAM C(20); ENDNAM C(20); TYP C(10); DRUMAXID C(10); Strasse C(20); KNR N(6,0); HA_ID C(10)";
    Open('W',
         {{"STEST.DBF", pipeFields, {"('K1', 'K2', '', 'D1', 'Hauptstr', 7, 'H1')", "('K3', 'K4', '', '', 'Nebenweg', 8, '')"}},
          {"DTEST.OPT", kDefectFields,
           {"(2, 1, 0, True, 'OLD', '', 5, 'OLDH', 0.0, 0.0)", "(2, 2, 2, False, 'OLD', '', 5, 'OLDH', 0.0, 0.0)"}}},
         {});
    ASSERT_FALSE(HasFatalFailure());
    auto* first = dynamic_cast<CDrumaxDefektObj*>(Hys(PIPE_DEFECTMNGR, 1));
    auto* second = dynamic_cast<CDrumaxDefektObj*>(Hys(PIPE_DEFECTMNGR, 2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->mStoer, 1);
    EXPECT_EQ(first->HysTyp(), 2);
    EXPECT_EQ(first->EditDlgNo(0), 0);
    EXPECT_EQ(first->CopyFromLei(), 0);
    EXPECT_EQ(second->CopyFromLei(), 0);
    ASSERT_EQ(first->FlushRec() < 0, false);
    ASSERT_EQ(second->FlushRec() < 0, false);
    const auto rows = Python(R"(
import sys, os
from dbfread import DBF
for rec in DBF(os.path.join(sys.argv[1], 'DTEST.OPT'), encoding='cp1252'):
    r = {k.upper(): v for k, v in rec.items()}
    print(r['DRUMAXID'].strip(), r['STRASSE'].strip(), int(r['KNR']), r['HA_ID'].strip())
)");
    EXPECT_EQ(rows, (std::vector<std::string>{"D1 Hauptstr 7 H1", "OLD Nebenweg 8 OLDH"}));

    // The fault flag draws four times the fitting symbol size, with its
    // circle.
    first->mLeiArr = mNetz->Obj(LEIMNGR);
    first->mLeiNo = 1;
    first->mPos.SetDev(1100.0, 1000.0);
    first->mPartNo = 0;
    const auto drawn = Drawn(first);
    const auto circle = With(drawn, "HcDevDrawOval");
    ASSERT_EQ(circle.size(), 1u);
    const auto v = Numbers(circle[0]);
    EXPECT_EQ(v[2] - v[0], 2 * 4 * DevInt(StrFittingSymbolSize()));
    EXPECT_EQ(With(drawn, "HcDevDrawPolyline").size(), 2u);
}

TEST_F(FittingTest, DialogWritesKindNumberSideAndLock)
{
    Open('W', {{"DTEST.DBF", kFittingFields, {"(2, 1, 2, 'A', False, 50.0, 0.0)"}},
               {"DTEST.HYD", kHydrantFields, {"(2, 1, 1, '', 'H', 40.0, 0.0)"}}});
    ASSERT_FALSE(HasFatalFailure());
    Window();
    CHysObj* hys = Hys(HYSMNGR, 1);
    ASSERT_NE(hys, nullptr);
    ASSERT_EQ(hys->EditDlgNo(0), 500);
    ASSERT_NE(Dialog(hys), NULL_WIN);
    EXPECT_EQ(xvt_list_get_sel_index(Ctl(1050)), 0);
    EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(16)));
    // Entry 3 (kind 8) has no closed variant.
    xvt_list_set_sel(Ctl(1050), 3, true);
    Send(1050);
    EXPECT_FALSE(xvt_vobj_is_enabled(Ctl(16)));
    // Entry 0 closed, a number, locked.
    xvt_list_set_sel(Ctl(1050), 0, true);
    Send(1050);
    EXPECT_TRUE(xvt_vobj_is_enabled(Ctl(16)));
    Send(16);
    Send(17);
    xvt_vobj_set_title(Ctl(30), "S-17");
    Send(1);
    mWin = NULL_WIN;
    EXPECT_EQ(hys->HysTyp(), 3);
    EXPECT_EQ(hys->IsShutOff(), 1);

    // The hydrant: no closed box; the side list writes DRAWDIR.
    CHysObj* hyd = Hys(HYDMNGR, 1);
    ASSERT_NE(Dialog(hyd), NULL_WIN);
    EXPECT_FALSE(xvt_vobj_is_visible(Ctl(16)));
    EXPECT_TRUE(xvt_vobj_is_visible(Ctl(1051)));
    xvt_list_set_sel(Ctl(1050), 2, true);
    xvt_list_set_sel(Ctl(1051), 2, true);
    Send(1);
    mWin = NULL_WIN;
    EXPECT_EQ(hyd->HysTyp(), 11);

    const auto rows = Python(R"(
import sys, os
from dbfread import DBF
for f, side in (('DTEST.DBF', False), ('DTEST.HYD', True)):
    for r in DBF(os.path.join(sys.argv[1], f), encoding='cp1252'):
        print(int(r['TYP']), r['SCHIEBNO'].strip(), r['DRAWDIR'] if side else r['LOCKED'])
)");
    EXPECT_EQ(rows, (std::vector<std::string>{"3 S-17 True", "11 H R"}));
}
