// Link drawing over real networks: arrowheads by length, pen width and
// print fill, the switch marks of electric lines with their fill, the
// entry and exit points of the regulator-type symbols, the open-end
// bitmap, and the selection band in the inverting mode on a kit window.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/ModeServices.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elements/StrPartGeom.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/styles/ColorTable.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class LinkDrawTest : public DrawWindowFixture {
protected:
    void TearDown() override
    {
        ResetStrPartCache();
        DrawWindowFixture::TearDown();
    }

    // Nodes at the view positions, of display class 0 (no symbol to cut
    // at), and pipes between them; pipe fields as given.
    void Open(char medium, const std::vector<std::pair<double, double>>& at, const char* pipeFields,
              const std::vector<std::string>& pipes)
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        std::vector<std::string> nodes;
        for (size_t i = 0; i < at.size(); ++i)
            nodes.push_back(NodeRow("K" + std::to_string(i + 1), 1000 + double(i), 1000));
        zlxtest::WriteDbfTables(mDir, {
                                          {"TEST.ZLX", "NETZNAME C(20)", {"('Fixture',)"}},
                                          {"GTEST.DBF", "MEDI C(1); OPTNMETER L", {std::string("('") + medium + "', True)"}},
                                          {"KTEST.DBF", kNodeFields, nodes},
                                          {"STEST.DBF", pipeFields, pipes},
                                      });
        ASSERT_EQ(0, mNetz->OpenNetwork("TEST", mDir, 0));
        LinkPipes();
        SetView();
        gSize.PixPerMm = 3.7f;
        gSize.SymScalX = 1.0f;
        for (size_t i = 0; i < at.size(); ++i) {
            Place(int(i) + 1, at[i].first, at[i].second);
            Kno(int(i) + 1)->SetDisplayClass(0);
            Kno(int(i) + 1)->SetShown(1);
        }
        TakeDrawRecord();
    }

    CStrObj* Pipe(int n) { return dynamic_cast<CStrObj*>(mNetz->Obj(LEIMNGR)->GetObj(n)); }

    static std::vector<std::string> With(const std::vector<std::string>& rec, const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& l : rec)
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }
};

StrPartGeom Bound(double x1, double x2, int arrow)
{
    gSize.Arrow = arrow;
    StrPartGeom rec{};
    rec.mX1d = x1;
    rec.mX2d = x2;
    StrPartFinish(&rec, nullptr, 1);
    rec.mTotalLen = rec.mLen;
    return rec;
}

char Hex[16];
const char* HexOf(int32_t v)
{
    std::snprintf(Hex, sizeof Hex, "%08x", unsigned(v));
    return Hex;
}

} // namespace

// No arrow on 4 pixels; on 5 pixels one of 0.9 of the length at most; a
// pen of width 3 cuts the tip flat to 2 pixels with 3 pixels to either
// side; on paper without polygon fill an open V.
TEST_F(LinkDrawTest, ArrowheadsByLengthPenAndPrintFill)
{
    Open('W', {{0, 0}, {100, 0}}, "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {PipeRow("K1", "K2")});
    CStrObj* link = Pipe(1);
    StrPartGeom rec = Bound(0, 4, 10);
    link->DrawArrow(&rec, 0, 2, 3);
    EXPECT_TRUE(TakeDrawRecord().empty());

    rec = Bound(0, 5, 10);
    EXPECT_EQ(rec.mArrowLen, 4); // min(4.5, 10), a whole pixel count
    link->DrawArrow(&rec, 0, 2, 3);
    EXPECT_EQ(With(TakeDrawRecord(), "HcDevDrawPolygon"), (std::vector<std::string>{"HcDevDrawPolygon 3 (1,-1) (5,0) (1,1)"}));
    EXPECT_EQ(gLastArrowLen, 4);

    rec = Bound(0, 100, 10);
    link->DrawArrow(&rec, 3, 2, 3);
    EXPECT_EQ(With(TakeDrawRecord(), "HcDevDrawPolygon"),
              (std::vector<std::string>{"HcDevDrawPolygon 4 (100,-1) (90,-3) (90,3) (100,1)"}));

    gModes.OutDev = 2; // printing
    gOptnPrn.PolyFill = 0;
    link->DrawArrow(&rec, 0, 0, 3);
    const std::vector<std::string> drawn = TakeDrawRecord();
    EXPECT_TRUE(With(drawn, "HcDevDrawPolygon").empty());
    EXPECT_EQ(With(drawn, "HcDevDrawPolyline"), (std::vector<std::string>{"HcDevDrawPolyline 3 (10,3) (0,0) (10,-3)"}));
}

// Cables of 20 mm get their switches 25 % from each end, of 10 mm at 40
// and 60 %, below 2 mm none; "F" draws a hollow square, "T" a filled one,
// a lower-case value nothing.
TEST_F(LinkDrawTest, SwitchMarksOfElectricLines)
{
    Open('E', {{0, 0}, {74, 0}, {0, 100}, {37, 100}, {0, 200}, {7, 200}},
         "ANFNAM C(20); ENDNAM C(20); SWITCH1 C(1); SWITCH2 C(1)",
         {"('K1', 'K2', 'F', 'T')", "('K3', 'K4', 'T', 'x')", "('K5', 'K6', 'T', 'T')"});
    gOptnGraf.ShowEltSwitches = 1;
    const std::string bg = HexOf(ColorOfIndex(gColors.PictBg));
    struct Case {
        int pipe;
        std::vector<std::string> polygons;
    };
    // Half size: one pixel plus a quarter of 4 mm.
    const Case cases[] = {
        {1, {"HcDevDrawPolygon 5 (14,4) (14,-4) (22,-4) (22,4) (14,4)", "HcDevDrawPolygon 5 (51,4) (51,-4) (59,-4) (59,4) (51,4)"}},
        {2, {"HcDevDrawPolygon 5 (10,104) (10,96) (18,96) (18,104) (10,104)"}},
        {3, {}},
    };
    for (const Case& c : cases) {
        ResetStrPartCache();
        Pipe(c.pipe)->DrawSwitches(0);
        const std::vector<std::string> drawn = TakeDrawRecord();
        EXPECT_EQ(With(drawn, "HcDevDrawPolygon"), c.polygons) << c.pipe;
        if (c.pipe == 1) {
            const std::vector<std::string> brushes = With(drawn, "SetDrawBrush 2");
            ASSERT_EQ(brushes.size(), 2u);
            EXPECT_EQ(brushes[0], "SetDrawBrush 2 " + bg);   // "F": hollow square
            EXPECT_NE(brushes[1], "SetDrawBrush 2 " + bg);   // "T": filled
        }
    }
}

// The symbol kinds leave their entry and exit points for the line: boxes
// of 0.4 s (kinds 1, 2) and 0.8 s (3, 6), the gap ends (0, 4) and the
// circle (5); kind 4 draws its triangles between the gap ends.
TEST_F(LinkDrawTest, RegulatorSymbolEntryAndExitPoints)
{
    Open('W', {{0, 0}, {20, 0}}, "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {PipeRow("K1", "K2")});
    StrPartGeom rec{};
    rec.mX2 = 20;
    rec.mX2d = 20;
    rec.mLen = 20;
    rec.mUx = 1;
    rec.mUy = 0;
    rec.mMidX = 10;
    rec.mSymHalf = 6;
    rec.mGapX1 = 4;
    rec.mGapX2 = 16;
    rec.mCached = Pipe(1);
    SharedStrPartGeom() = rec;
    struct Case {
        int kind, ax, bx;
    };
    const Case cases[] = {{0, 4, 16}, {1, 7, 12}, {2, 7, 12}, {3, 5, 14}, {4, 4, 16}, {5, 4, 16}, {6, 5, 14}};
    for (const Case& c : cases) {
        Pipe(1)->DrawRegSymbol(c.kind, 0);
        EXPECT_EQ(gRegSymbolEntry[0], c.ax) << c.kind;
        EXPECT_EQ(gRegSymbolEntry[2], c.bx) << c.kind;
        EXPECT_EQ(gRegSymbolEntry[1], 0) << c.kind;
        const std::vector<std::string> drawn = TakeDrawRecord();
        if (c.kind == 4) {
            EXPECT_EQ(With(drawn, "HcDevDrawPolygon"),
                      (std::vector<std::string>{"HcDevDrawPolygon 4 (4,-3) (4,3) (16,-3) (16,3)"}));
        }
        if (c.kind == 5) {
            EXPECT_EQ(With(drawn, "HcDevDrawOval 4 -6 16 6").size(), 1u);
        }
    }
    // Kind 7 draws the two-pole tank's four link lines and its vessel.
    EXPECT_EQ(Pipe(1)->DrawRegSymbol(7, 0), 0);
    EXPECT_EQ(With(TakeDrawRecord(), "DrawLineWithLineType").size(), 4u);
}

// Open ends get bitmap 750 while the option is on; an end at the world
// origin marks only the linked end and gives -1 without ShowPipesToxy00; a
// missing bitmap is reported and nothing drawn.
TEST_F(LinkDrawTest, OpenEndMarks)
{
    Open('E', {{50, 50}, {150, 50}}, "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {PipeRow("K1", "K2")});
    CStrObj* link = Pipe(1);
    ASSERT_NE(link->mEnd.Data(), nullptr);
    link->mEnd.mKnoNo = 0;
    link->mEnd.Data()->mPos.SetDev(150.0, 80.0);
    EXPECT_EQ(link->DrawOpenEndMarks(0), 0);
    std::vector<std::string> drawn = With(TakeDrawRecord(), "HcDevDrawBitmap");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], "HcDevDrawBitmap 142 96 750 16 16");
    gOptnGraf.DrawInvalidConnectIcon = 0;
    link->DrawOpenEndMarks(0);
    EXPECT_TRUE(With(TakeDrawRecord(), "HcDevDrawBitmap").empty());
    gOptnGraf.DrawInvalidConnectIcon = 1;

    link->mEnd.Data()->mPos.SetWorld(0, 0);
    gOptnGraf.ShowPipesToxy00 = 0;
    EXPECT_EQ(link->DrawOpenEndMarks(0), -1);
    drawn = With(TakeDrawRecord(), "HcDevDrawBitmap");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0], "HcDevDrawBitmap 42 66 750 16 16"); // at the linked start
    gOptnGraf.ShowPipesToxy00 = 1;
    EXPECT_EQ(link->DrawOpenEndMarks(0), 0);

    TakeDrawRecord();
    DrawResBitmap(CWorldPoint(10.0, 10.0), 759, 0);
    EXPECT_TRUE(With(TakeDrawRecord(), "HcDevDrawBitmap").empty());
    EXPECT_NE(TraceText().find("hBitmap != NULL"), std::string::npos);
}

// The selection band is drawn in the inverting mode: drawn twice the
// picture is as before. Removing the band of a link that is not selected
// is reported and leaves it unselected.
TEST_F(LinkDrawTest, SelectionBandDrawnTwiceRestoresThePicture)
{
    Open('W', {{40, 60}, {240, 160}}, "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {PipeRow("K1", "K2")});
    Window();
    CStrObj* link = Pipe(1);
    link->SetShown(1);
    SetDrawPen(1, 0, 0x0000FF);
    {
        const PNT line[2] = {{60, 40}, {160, 240}};
        HcDevDrawPolyline(NULL_WIN, 2, line);
    }
    const std::vector<uint32_t> before = Pixels();
    link->MarkSelected();
    EXPECT_TRUE(link->mSelected & OBJSEL_SELECTED);
    const std::vector<uint32_t> marked = Pixels();
    EXPECT_NE(marked, before);
    link->UnmarkSelected(1);
    EXPECT_EQ(Pixels(), before);
    EXPECT_FALSE(link->mSelected & OBJSEL_SELECTED);

    link->UnmarkSelected(1);
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("Fehler in UndrawSelect"), std::string::npos);
    EXPECT_NE(trace.find("UnDrawSelect eines nicht selektierten Elements\n"), std::string::npos);
    EXPECT_NE(trace.find("Fehler bei Strecke mit Feldnummer:1\n"), std::string::npos);
    EXPECT_FALSE(link->mSelected & OBJSEL_SELECTED);
    EXPECT_EQ(Pixels(), before);
}

// The drag anchor: the selected end, the end further left when both are,
// and with neither both get selected for a drag of several objects; a
// drag step of the link is taken by that end.
TEST_F(LinkDrawTest, DragAnchorChoosesTheEndToDragBy)
{
    Open('W', {{200, 0}, {100, 50}}, "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {PipeRow("K1", "K2")});
    CStrObj* link = Pipe(1);
    CKnoObj* start = Kno(1);
    CKnoObj* end = Kno(2);
    struct Case {
        bool startSel, endSel;
        CCoreGraficObj* anchor;
    };
    const Case cases[] = {
        {true, false, start},
        {false, true, end},
        {true, true, end}, // the end lies further left
        {false, false, end},
    };
    for (const Case& c : cases) {
        start->SetSelected(c.startSel ? 1 : 0);
        end->SetSelected(c.endSel ? 1 : 0);
        SetScreenDragState(1);
        EXPECT_EQ(link->DragAnchor(), c.anchor) << c.startSel << c.endSel;
        const bool neither = !c.startSel && !c.endSel;
        EXPECT_EQ((start->mSelected & OBJSEL_SELECTED) != 0, c.startSel || neither);
        EXPECT_EQ((end->mSelected & OBJSEL_SELECTED) != 0, c.endSel || neither);
        EXPECT_EQ(ScreenDragState(), c.startSel || c.endSel ? 1 : 100);
    }
    // Only while several objects are dragged does the link show its cursor.
    const CWorldPoint onLine(150.0, 25.0);
    EXPECT_NE(link->HitCode(&onLine), 0);
    SetScreenDragState(1);
    EXPECT_EQ(link->HitCode(&onLine), 0);
}

// The rubber line of a moved link: its part shifted by the offset in the
// inverting mode, first at the old offset to remove it; nothing for a link
// that is not selected and has no selected end.
TEST_F(LinkDrawTest, RubberLinesFollowTheOffset)
{
    Open('W', {{0, 0}, {100, 0}}, "ANFNAM C(20); ENDNAM C(20); TYP C(10)", {PipeRow("K1", "K2")});
    CStrObj* link = Pipe(1);
    link->DrawMoveRects(1, CWorldPoint(10.0, 5.0), CWorldPoint(4.0, 2.0));
    EXPECT_TRUE(With(TakeDrawRecord(), "HcDevDrawXorPolyline").empty());
    Kno(2)->SetSelected(1);
    link->DrawMoveRects(1, CWorldPoint(10.0, 5.0), CWorldPoint(4.0, 2.0));
    EXPECT_EQ(With(TakeDrawRecord(), "HcDevDrawXorPolyline"),
              (std::vector<std::string>{"HcDevDrawXorPolyline 2 (4,2) (104,2)", "HcDevDrawXorPolyline 2 (10,5) (110,5)"}));
    link->DrawMoveRect(CWorldPoint(1.0, 1.0));
    EXPECT_EQ(With(TakeDrawRecord(), "HcDevDrawXorPolyline"),
              (std::vector<std::string>{"HcDevDrawXorPolyline 2 (1,1) (101,1)"}));
}
