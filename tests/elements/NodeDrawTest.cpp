// Node drawing over real networks: the display class a symbol asks for,
// the symbols, flag boxes, boxes, height gauges and short-circuit marks
// as the drawing record shows them, and a few pixels of a kit window.
#include "tests/elements/DrawWindowFixture.h"

#include "SOURCE/draw/DevShapes.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/elemdlg/KnoSymbolSizes.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class NodeDrawTest : public DrawWindowFixture {
protected:
    void TearDown() override
    {
        gMaxKnoHP = 0;
        DrawWindowFixture::TearDown();
    }

    // A network of one node (K1 at the view origin) and sizes: standard box
    // 20 x 10, data box 40 x 30, mini 4, symbols 10, flag distance 5,
    // one size unit 3.7 device units.
    void OneNode(char medium = 'W', const char* fields = kNodeFields, const std::string& row = NodeRow("K1", 0, 0))
    {
        OpenNet(medium, {row}, {}, {}, fields);
        SetView();
        gSize.FlagOff = 5;
        gSize.PixPerMm = 3.7f;
        gSize.LineWidth = 1;
        gSize.UnitX = gSize.UnitY = 1;
        gSize.LineHeight = 12;
        gOptnGraf.SizeStdKnoToFit = 0;
        Place(1, 100, 100);
        Kno(1)->SetStateBits(KNOSTATE_ACTIVE);
        TakeDrawRecord();
    }

    static void SetSymbol(CKnoObj* kno, int code)
    {
        kno->ClearStateBits(KNOSTATE_SYMBOL);
        kno->SetStateBits((uint32_t(code) << 8) & KNOSTATE_SYMBOL);
    }

    static bool Has(const std::vector<std::string>& rec, const std::string& prefix)
    {
        return std::any_of(rec.begin(), rec.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    static int CountOf(const std::vector<std::string>& rec, const std::string& prefix)
    {
        return int(std::count_if(rec.begin(), rec.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    // The drawing calls only, without the tool settings.
    static std::vector<std::string> Shapes(const std::vector<std::string>& rec)
    {
        std::vector<std::string> out;
        for (const std::string& l : rec)
            if (l.rfind("HcDev", 0) == 0 && l.rfind("HcDevSet", 0) != 0)
                out.push_back(l);
        return out;
    }

    std::vector<std::string> Draw(int erase = 0)
    {
        TakeDrawRecord();
        Kno(1)->DrawShape(erase);
        return TakeDrawRecord();
    }
};

TEST_F(NodeDrawTest, SizeClassByCodeAndOptions)
{
    OneNode();
    CKnoObj* kno = Kno(1);
    ASSERT_EQ(kno->IsActive(), 1);
    struct Case {
        int code, newSymbols, fach, fachNodes, stnd, mini;
        bool knick;
        int expected;
    };
    const Case cases[] = {
        {0, 1, 1, 1, 1, 1, false, 5}, {0, 1, 0, 1, 1, 1, false, 3}, {0, 1, 0, 0, 0, 1, false, 2},
        {0, 1, 0, 0, 0, 0, false, 0}, {12, 0, 1, 1, 1, 1, false, 5}, {8, 1, 1, 1, 1, 1, false, 0},
        {3, 1, 1, 1, 1, 1, true, 0},  {15, 1, 1, 1, 1, 1, false, 0}, {25, 1, 1, 1, 1, 1, false, 0},
        {25, 1, 0, 1, 1, 1, false, 3}, {35, 1, 1, 1, 1, 1, false, 2}, {35, 1, 0, 1, 1, 1, false, 3},
        {45, 1, 1, 1, 1, 1, false, 3}, {9, 1, 0, 0, 0, 0, false, 5},  {50, 1, 0, 0, 0, 0, false, 5},
        {5, 1, 1, 1, 1, 1, false, 0},  {1, 1, 1, 1, 1, 1, false, 3},  {4, 1, 0, 0, 0, 0, false, 3},
        {6, 1, 1, 1, 1, 1, false, 3},  {7, 1, 1, 1, 1, 1, false, 3},  {2, 1, 1, 1, 1, 1, false, 3},
    };
    for (const Case& c : cases) {
        SetSymbol(kno, c.code);
        if (c.knick)
            kno->SetStateBits(KNOSTATE_KNICK);
        else
            kno->ClearStateBits(KNOSTATE_KNICK);
        gOptnGraf.NewSymbols = c.newSymbols;
        gOptnGraf.FachData = c.fach;
        gOptnGraf.FachNodes = c.fachNodes;
        gOptnGraf.StndNodes = c.stnd;
        gOptnGraf.MiniKno = c.mini;
        EXPECT_EQ(kno->SizeClass(), c.expected) << "code " << c.code << " new " << c.newSymbols << " fach " << c.fach;
    }
    // An inactive node with a symbol is sized by the options alone.
    SetSymbol(kno, 45);
    gOptnGraf.FachData = 1;
    gOptnGraf.StndNodes = 1;
    kno->ClearStateBits(KNOSTATE_ACTIVE);
    EXPECT_EQ(kno->SizeClass(), 3);
}

TEST_F(NodeDrawTest, SymbolsInTheDrawRecord)
{
    OneNode();
    CKnoObj* kno = Kno(1);
    gOptnGraf.NewSymbols = 1;
    kno->SetDisplayClass(3);

    SetSymbol(kno, 2);
    auto rec = Shapes(Draw());
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0], "HcDevDrawOval 95 95 105 105");
    EXPECT_EQ(rec[1], "HcDevDrawPie 100 100 5 2250 450");

    // r = 5: r' = int(sqrt(12.5)) = 3.
    SetSymbol(kno, 3);
    rec = Shapes(Draw());
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[1], "HcDevDrawPolyline 2 (97,97) (103,103)");

    // The check-valve sign: nothing at all, not even the inflow mark, while
    // the network shows no node symbols.
    SetSymbol(kno, 5);
    kno->SetStateBits(KNOSTATE_INFLOW);
    gOptnGraf.KStateBox = 1;
    mNetz->Data()->mKnoDisplayClass = 0;
    EXPECT_TRUE(Shapes(Draw()).empty());
    mNetz->Data()->mKnoDisplayClass = 3;
    rec = Shapes(Draw());
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0], "HcDevDrawPolygon 4 (102,100) (107,105) (107,95) (102,100)");
    EXPECT_EQ(rec[1], "HcDevDrawPolyline 2 (102,105) (102,95)");
    EXPECT_EQ(rec[2], "HcDevDrawPolyline 2 (100,100) (110,100)");

    // Code 8 at class 0: only its marks (inflow: 4 line widths around the
    // centre point).
    SetSymbol(kno, 8);
    kno->SetDisplayClass(0);
    rec = Shapes(Draw());
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0], "HcDevDrawPolyline 5 (96,96) (96,104) (104,104) (104,96) (96,96)");
    kno->ClearStateBits(KNOSTATE_INFLOW);
    EXPECT_TRUE(Shapes(Draw()).empty());
}

TEST_F(NodeDrawTest, FlagBoxesOnTheirLeaderLine)
{
    OneNode();
    CKnoObj* kno = Kno(1);
    gOptnGraf.NewSymbols = 1;
    gOptnGraf.Kno3D = 0;
    SetSymbol(kno, 17);
    kno->SetDisplayClass(kno->SizeClass());
    ASSERT_EQ(kno->DisplayClass(), 0);
    // n = 7: up and to the left, the standard box 20 x 10 at
    // (-(0 + 10 + 5), 0 + 5 + 5) from the node.
    auto rec = Shapes(Draw());
    ASSERT_EQ(CountOf(rec, "HcDevDrawRect"), 1) << ::testing::PrintToString(rec);
    EXPECT_TRUE(Has(rec, "HcDevDrawRect 75 105 95 115"));
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 (100,100) "));
    EXPECT_TRUE(Has(rec, "HcDevDrawText 85 104 0 K1")) << ::testing::PrintToString(rec);
    float r[4];
    ASSERT_NE(kno->FlagRect(r), nullptr);
    EXPECT_EQ(r[0], 75.0f);
    EXPECT_EQ(r[3], 115.0f);
    for (auto [x, y, hit] : {std::tuple{75.0, 105.0, 1}, {95.0, 115.0, 1}, {85.0, 110.0, 1}, {74.9, 110.0, 0},
                             {85.0, 115.1, 0}}) {
        CWorldPoint p;
        p.SetDev(x, y);
        EXPECT_EQ(kno->HitFlag(&p), hit) << x << "," << y;
    }
    // A stored offset of 37 units of S / 3.7: 10 size units to the right.
    kno->mFlagOffX = 37;
    kno->mFlagOffY = 0;
    ASSERT_NE(kno->FlagRect(r), nullptr);
    EXPECT_EQ((r[0] + r[2]) / 2, 100.0f + 10 * 3.7f);
    EXPECT_EQ((r[1] + r[3]) / 2, 100.0f);
    // The redraw area takes the flag box in.
    float redraw[4];
    kno->RedrawRect(redraw);
    EXPECT_GE(redraw[2], r[2]);
}

TEST_F(NodeDrawTest, BoxesNamesAndFrames)
{
    OneNode();
    CKnoObj* kno = Kno(1);
    gOptnGraf.NewSymbols = 1;
    gOptnGraf.FachFilled = 1;
    gOptnGraf.Kno3D = 1;
    kno->SetDisplayClass(3);

    // Filled box on the screen of an active node: raised frame, name in the
    // contrast colour of the box (black 0 on a light colour, white 1 on a
    // dark one).
    struct Colour {
        int32_t value;
        int text;
    };
    for (Colour c : {Colour{int32_t(XVT_MAKE_COLOR(250, 250, 0)), 0}, Colour{int32_t(XVT_MAKE_COLOR(0, 0, 128)), 1},
                     Colour{int32_t(XVT_MAKE_COLOR(100, 100, 100)), 1}}) {
        kno->DrawAttribs()->SetOwnColorValue(c.value);
        const auto rec = Draw();
        EXPECT_TRUE(Has(rec, "HcDevDraw3DRect")) << c.value;
        EXPECT_TRUE(Has(rec, "HcDevSetTextColor " + std::to_string(c.text))) << c.value;
        EXPECT_TRUE(Has(rec, "HcDevDrawText 100 94 0 K1"));
    }
    // No raised frame when erasing, in the print preview or for an inactive
    // node, whose name is grey (9).
    EXPECT_FALSE(Has(Draw(1), "HcDevDraw3DRect"));
    EXPECT_FALSE(Has(Draw(1), "HcDevDrawText"));
    gModes.OptnPreview = 1;
    EXPECT_FALSE(Has(Draw(), "HcDevDraw3DRect"));
    gModes.OptnPreview = 0;
    kno->ClearStateBits(KNOSTATE_ACTIVE);
    auto rec = Draw();
    EXPECT_FALSE(Has(rec, "HcDevDraw3DRect"));
    EXPECT_TRUE(Has(rec, "HcDevSetTextColor 9"));
    kno->SetStateBits(KNOSTATE_ACTIVE);

    // A disconnected node: the crossed box in colour 10 (outline box) and
    // no texts.
    gOptnGraf.FachFilled = 0;
    kno->SetStateBits(KNOSTATE_DISCONNECT);
    rec = Draw();
    EXPECT_FALSE(Has(rec, "HcDevDrawText"));
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 (90,95) (110,105)"));
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 (90,105) (110,95)"));
    EXPECT_TRUE(Has(rec, "SetDrawPen 1 0 " + [] {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%08x", unsigned(ColorOfIndex(10)));
        return std::string(hex);
    }()));
}

TEST_F(NodeDrawTest, HeightGaugeOfWaterNetworks)
{
    OneNode('W', "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2); HP N(6,0)", "('K1', 0, 0, 0, 0)");
    CKnoObj* kno = Kno(1);
    kno->SetDisplayClass(3);
    kno->SetShown(1);
    gOptnGraf.EbHpBar = 1;
    gOptnGraf.HPBarScala = 1;
    gUserSizes.HPBar = 0;
    gMaxKnoHP = 0;
    gSize.CharWidth = 6;
    gSize.LineHeight = 10;
    // Full scale 0: the outline only. SymWidth 10: xl = 100 + 10 + 9 = 119,
    // xr = 131, yt = 100 + 120.
    auto rec = Shapes(Draw());
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 4 (119,220) (119,100) (131,100) (131,220)")) << ::testing::PrintToString(rec);
    EXPECT_FALSE(Has(rec, "HcDevDrawText 143"));

    // Full scale 100, step 0 read as 50: ticks every 10, labels at 50 and
    // 100 and the unit.
    gUserSizes.HPBar = 100;
    gUserSizes.HPBarStep = 0;
    rec = Shapes(Draw());
    EXPECT_TRUE(Has(rec, "HcDevDrawText 143 155 1  50")) << ::testing::PrintToString(rec);
    EXPECT_TRUE(Has(rec, "HcDevDrawText 143 215 1 100"));
    EXPECT_TRUE(Has(rec, "HcDevDrawText 143 100 1 m"));
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 (119,112) (131,112)"));
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 2 (119,160) (143,160)"));

    // Other media draw no gauge.
    mNetz->CloseNetwork();
}

TEST_F(NodeDrawTest, ShortCircuitIconAndItsErasing)
{
    OneNode('E', "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ISSHORT L", "('K1', 0, 0, True)");
    Window();
    CKnoObj* kno = Kno(1);
    kno->SetDisplayClass(0);
    gOptnGraf.KStateBox = 0;
    TakeDrawRecord();
    kno->DrawShortMark(0);
    auto rec = TakeDrawRecord();
    ASSERT_TRUE(Has(rec, "HcDevDrawIcon 100 132 700")) << ::testing::PrintToString(rec);
    // The icon: yellow inside, its dark red frame at the corner.
    EXPECT_EQ(Pixel(110, 120), 0xFFDC00u);
    EXPECT_EQ(Pixel(100, 132), 0xA00000u);
    EXPECT_EQ(Pixel(99, 120), 0xFFFFFFu);

    // Erasing fills the rectangle grown by 32 pixels, up to the icon's top.
    gColors.PictBg = 4;
    kno->DrawShortMark(1);
    rec = TakeDrawRecord();
    EXPECT_TRUE(Has(rec, "HcDevDrawRect 100 68 132 132")) << ::testing::PrintToString(rec);
    for (auto [x, y] : {std::pair{110, 120}, {100, 132}, {131, 101}})
        EXPECT_EQ(Pixel(x, y), uint32_t(ColorOfIndex(4)) & 0xFFFFFF) << x << "," << y;
    gColors.PictBg = 9;
}

// A filled box in the window: painted in the node's colour, and gone
// again (picture background) once the node is erased.
TEST_F(NodeDrawTest, FilledBoxIsPaintedAndErased)
{
    OneNode();
    Window();
    CKnoObj* kno = Kno(1);
    gOptnGraf.FachFilled = 1;
    gOptnGraf.Kno3D = 0;
    kno->SetDisplayClass(3);
    kno->SetShown(1);
    kno->DrawAttribs()->SetOwnColorValue(int32_t(XVT_MAKE_COLOR(0, 0, 200)));
    kno->SetupDrawTools();
    kno->DrawShape(0);
    EXPECT_EQ(Pixel(92, 97), 0x0000C8u);
    EXPECT_EQ(Pixel(108, 103), 0x0000C8u);
    EXPECT_EQ(Pixel(90, 96), 0x0000C8u);
    EXPECT_EQ(Pixel(85, 100), 0xFFFFFFu);
    kno->Draw(1, 0);
    const uint32_t bg = uint32_t(ColorOfIndex(gColors.PictBg)) & 0xFFFFFF;
    for (auto [x, y] : {std::pair{92, 97}, {108, 103}, {90, 96}})
        EXPECT_EQ(Pixel(x, y), bg) << x << "," << y;
}

// A node line type of its own: an outline box is drawn as its own
// polyline, a filled box gets its outline again in the foreground.
TEST_F(NodeDrawTest, OwnLineTypeOutlinesTheBox)
{
    OneNode();
    CKnoObj* kno = Kno(1);
    gOptnGraf.Kno3D = 0;
    kno->SetDisplayClass(3);
    kno->DrawAttribs()->SetLineType(2);
    gOptnGraf.FachFilled = 0;
    auto rec = Draw();
    EXPECT_TRUE(Has(rec, "DrawPolylineWithLineType")) << ::testing::PrintToString(rec);
    gOptnGraf.FachFilled = 1;
    rec = Shapes(Draw());
    EXPECT_TRUE(Has(rec, "HcDevDrawPolyline 5 (90,95) (90,105) (110,105) (110,95) (90,95)"))
        << ::testing::PrintToString(rec);
}

// A data box shows the value texts of the node table's plot-field list
// from the top of the box; a disconnected node shows none.
TEST_F(NodeDrawTest, DataBoxShowsTheValueTexts)
{
    OneNode('W', "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2)", "('K1', 0, 0, 12.5)");
    CKnoObj* kno = Kno(1);
    CKyxDbObj* db = mNetz->Obj(KNOMNGR)->DB();
    db->GrafFlds().Clear();
    ASSERT_LT(0, db->GrafFlds().Insert(db->FldNo("KNAM"), -1));
    ASSERT_LT(0, db->GrafFlds().Insert(db->FldNo("GEOH"), -1));
    gOptnGraf.FachData = 1;
    gOptnGraf.Kno3D = 0;
    gOptnGraf.FitKnoSize = 1;
    kno->SetDisplayClass(5);
    auto rec = Draw();
    std::vector<std::string> texts;
    for (const std::string& l : rec)
        if (l.rfind("PlotTextDraw", 0) == 0)
            texts.push_back(l);
    EXPECT_EQ(texts, (std::vector<std::string>{"PlotTextDraw K1", "PlotTextDraw 12.50"}))
        << ::testing::PrintToString(rec);
    EXPECT_TRUE(Has(rec, "HcDevDrawRect 80 85 120 115"));
    kno->SetStateBits(KNOSTATE_DISCONNECT);
    EXPECT_FALSE(Has(Draw(), "PlotTextDraw"));
}

// The data box is as high as the node table's plot-field list and as wide
// as its widest value text, and its text block sits in its middle: with two
// and with three value texts every text line, half a text height either
// side of its place and half its width either side of the centre, lies
// inside the box, and the lines lie evenly about the box's centre. The
// fixed box width (FachKno) is far too narrow for the long inflow value.
TEST_F(NodeDrawTest, DataBoxHoldsEveryValueText)
{
    OneNode('W', "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); GEOH N(8,2); ZUFLUSS N(10,3)",
            "('K1', 0, 0, 12.5, 123456.25)");
    CKnoObj* kno = Kno(1);
    CKyxDbObj* db = mNetz->Obj(KNOMNGR)->DB();
    gOptnGraf.FachData = 1;
    gOptnGraf.Kno3D = 0;
    gOptnGraf.FitKnoSize = 1;
    gUserSizes.FachKno = 5;
    kno->SetDisplayClass(5);
    Place(1, 150, 150);
    for (const std::vector<const char*>& fields :
         {std::vector<const char*>{"KNAM", "GEOH"}, std::vector<const char*>{"KNAM", "GEOH", "ZUFLUSS"}}) {
        SCOPED_TRACE(fields.size());
        db->GrafFlds().Clear();
        for (const char* f : fields)
            ASSERT_LT(0, db->GrafFlds().Insert(db->FldNo(f), -1));
        CalcKnoSymbolSizes(Knos(), gSize.SymScalX, &gSize.KnoTextW, &gSize.KnoTextH, &gSize.KnoTextOff);
        const int lineH = gSize.PlotLineH;
        EXPECT_EQ(gSize.KnoTextH, 4 * gSize.LineWidth + int(fields.size()) * lineH);
        EXPECT_EQ(gSize.KnoSymW, 4 * gSize.LineWidth + (gOptnGraf.StdKnoNameLength + 1) * gSize.PlotCharW);
        int box[4] = {};
        std::vector<int> lines;
        std::vector<std::string> texts;
        for (const std::string& l : Draw()) {
            if (l.rfind("HcDevDrawRect ", 0) == 0)
                std::sscanf(l.c_str(), "HcDevDrawRect %d %d %d %d", &box[0], &box[1], &box[2], &box[3]);
            int x = 0, y = 0;
            char text[256] = {};
            if (std::sscanf(l.c_str(), "DrwTxDrawPlotText %d %d %255[^\n]", &x, &y, text) == 3) {
                lines.push_back(y);
                texts.push_back(text);
                const int half = int(std::string(text).size()) * gSize.PlotCharW / 2;
                EXPECT_LE(box[0], x - half) << l;
                EXPECT_GE(box[2], x + half) << l;
            }
        }
        if (fields.size() == 3) {
            // Whole, whatever the thousands and decimal separators.
            std::string digits;
            for (char c : texts.back())
                if (c >= '0' && c <= '9')
                    digits += c;
            EXPECT_NE(std::string::npos, digits.find("123456250")) << "the long value is drawn whole: " << texts.back();
        }
        ASSERT_EQ(fields.size(), lines.size());
        EXPECT_NEAR(gSize.KnoTextH, box[3] - box[1], 1);
        // Each text stands on its base line y with its characters up to
        // y + the text height, inside the box's outline; the block of
        // lines sits in the middle of the box.
        const int textH = gSize.PlotTextH > 0 ? gSize.PlotTextH : lineH;
        const int edge = gSize.LineWidth;
        for (int y : lines) {
            EXPECT_LE(std::min(box[1], box[3]) + edge, y) << y;
            EXPECT_GE(std::max(box[1], box[3]) - edge, y + textH) << y;
        }
        EXPECT_NEAR(std::max(lines.front(), lines.back()) + textH - 150, 150 - std::min(lines.front(), lines.back()),
                    lineH - textH + 1);
    }
}

} // namespace

