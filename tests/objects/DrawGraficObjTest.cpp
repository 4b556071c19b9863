// Drawable objects: selection and its count, drawing with and without
// selection marks on the recording device, drawing tools from the
// attributes, the colour rules and the highlight.
#include "tests/objects/GraficObjFixture.h"

#include "SOURCE/edit/Modes.h"
#include "SOURCE/maps/PicOptions.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/views/GrafWinSizes.h"

namespace zlxtest {
namespace {

class DrawGraficObjTest : public GraficObjFixture {
protected:
    void TearDown() override
    {
        gRecordingPicture = 0;
        gModes.OutDev = 1;
        gOptnGraf.LayerColorsPriorAttribLegends = 1;
        gPageLayoutView = 0;
        gSize = SizeRec{};
        UndoHighLight(0);
        DrwTxResetScale();
        GraficObjFixture::TearDown();
    }
};

TEST_F(DrawGraficObjTest, SelectCountsAndRefusesTwice)
{
    CTestObj* obj = AddObjs(kNoTable, 2);
    obj->Select();
    EXPECT_EQ(Mngr(kNoTable).SelectCount(), 1);
    obj->Select();
    EXPECT_EQ(Mngr(kNoTable).SelectCount(), 1);
    EXPECT_NE(Trace().find("! mSelected"), std::string::npos);
    obj->Deselect();
    obj->Deselect();
    EXPECT_EQ(Mngr(kNoTable).SelectCount(), 0);
    EXPECT_EQ(obj->mSelected, 0u);
    EXPECT_NE(Trace().find("mSelected"), std::string::npos);
}

TEST_F(DrawGraficObjTest, SetSelectedMarksOnlyShownObjects)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    obj->SetSelected(1);
    EXPECT_EQ(obj->Selected(), 1);
    EXPECT_FALSE(Recorded(TakeDrawRecord(), "DrawSelectionMark"));
    obj->SetSelected(0);
    obj->SetShown(1);
    obj->SetSelected(1);
    EXPECT_EQ(obj->Selected(), 1);
    // The mark: the device rectangle 3 units larger.
    const auto rec = TakeDrawRecord();
    EXPECT_NE(std::find(rec.begin(), rec.end(), "DrawSelectionMark -3 -3 13 13"), rec.end());
    obj->ToggleSelected();
    EXPECT_EQ(obj->Selected(), 0);
    EXPECT_TRUE(Recorded(TakeDrawRecord(), "DrawSelectionMark"));
}

TEST_F(DrawGraficObjTest, EraseKeepsTheSelectionAndDrawingMarksAgain)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    obj->SetShown(1);
    obj->SetSelected(1);
    TakeDrawRecord();
    EXPECT_EQ(obj->Draw(1, 1), 0);
    auto rec = TakeDrawRecord();
    EXPECT_TRUE(Recorded(rec, "DrawSelectionMark"));
    EXPECT_TRUE(Recorded(rec, "DrawShape 1"));
    EXPECT_EQ(obj->Selected(), 1);
    EXPECT_EQ(obj->Draw(0, 1), 0);
    rec = TakeDrawRecord();
    EXPECT_TRUE(Recorded(rec, "DrawShape 0"));
    EXPECT_TRUE(Recorded(rec, "DrawSelectionMark"));

    // No mark into a recorded picture or onto a printer.
    for (int mode : {0, 1}) {
        gRecordingPicture = mode == 0;
        gModes.OutDev = mode == 0 ? 1 : HcDev;
        obj->Draw(0, 1);
        rec = TakeDrawRecord();
        EXPECT_TRUE(Recorded(rec, "DrawShape 0"));
        EXPECT_FALSE(Recorded(rec, "DrawSelectionMark")) << mode;
    }
    // Objects not shown are not drawn.
    obj->SetShown(0);
    obj->Draw(0, 1);
    EXPECT_TRUE(TakeDrawRecord().empty());
}

TEST_F(DrawGraficObjTest, TextSizeAndScaleFromTheAttributes)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    obj->mAttribs.SetTextScaleValue(60);
    obj->SetupDrawTools();
    EXPECT_TRUE(Recorded(TakeDrawRecord(), "DrwTxSetScale 1.2"));
    obj->mAttribs.SetTextSize(12);
    obj->SetupDrawTools();
    EXPECT_TRUE(Recorded(TakeDrawRecord(), "DrwTxSetSize 12"));
    // Size 0 resets a scaled text state.
    obj->mAttribs.SetTextScaleValue(60);
    obj->SetupDrawTools();
    obj->mAttribs.SetTextSize(0);
    TakeDrawRecord();
    obj->SetupDrawTools();
    EXPECT_TRUE(Recorded(TakeDrawRecord(), "DrwTxSetScale 0"));
    EXPECT_EQ(DrwTxIsScaled(), 0);
}

TEST_F(DrawGraficObjTest, ColourRules)
{
    CTestObj* obj = AddObjs(kNoTable, 1);
    // Attribute row 3 (colour row 2, index 9), layer colour 5 fixed.
    obj->mAttribs.SetColorRow(3);
    obj->mLayerWord |= LAYER_FIXEDCOLOR | 5;
    EXPECT_EQ(obj->ColorIndex(), 5);
    EXPECT_EQ(obj->ColorValue(), xColorMap[5]);
    gOptnGraf.LayerColorsPriorAttribLegends = 0;
    EXPECT_EQ(obj->ColorIndex(), GetColorXvtIndex(2));
    EXPECT_EQ(obj->ColorValue(), GetRowColor(2));
    // Without an attribute colour the layer colour holds either way.
    obj->mAttribs.SetColorRow(0);
    EXPECT_EQ(obj->ColorIndex(), 5);
    // Inactive objects are grey whatever their colours.
    obj->mState |= OBJSTATE_DELETED;
    EXPECT_EQ(obj->ColorIndex(), 8);
    gPageLayoutView = 1;
    EXPECT_EQ(obj->ColorIndex(), 9);
    EXPECT_EQ(obj->ColorValue(), xColorMap[9]);
    EXPECT_EQ(obj->HasOwnColor(), 0);
}

TEST_F(DrawGraficObjTest, HighLightRadiusAndErasingTheHighlightedObject)
{
    AddObjs(kNoTable, 2);
    CTestObj* obj = Obj(kNoTable, 2);
    gSize.UnitX = 3;
    EXPECT_EQ(obj->HighLight(), 2);
    EXPECT_TRUE(Recorded(TakeDrawRecord(), "BuildHiLightCircle 5 5 120 2 1"));
    EXPECT_EQ(gGraphxState.HiLiteObj.Mngr, kNoTable);
    EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, 2);
    obj->SetShown(1);
    obj->Draw(1, 0);
    EXPECT_TRUE(Recorded(TakeDrawRecord(), "UndoHighLight 0"));
    EXPECT_EQ(gGraphxState.HiLiteObj.ObjNo, 0);
}

TEST_F(DrawGraficObjTest, AttributeRecord)
{
    CDrawAttribs a;
    EXPECT_EQ(a.FillPattern(), 1);
    EXPECT_FLOAT_EQ(a.SizeFactor(), 1.0f);
    a.SetSizeFactorCode(75);
    EXPECT_FLOAT_EQ(a.SizeFactor(), 1.5f);
    EXPECT_EQ(a.HasOwnLine(), 0);
    a.SetLineType(3);
    EXPECT_EQ(a.HasOwnLine(), 1);
    a.SetOwnColorValue(0x123456);
    EXPECT_EQ(a.ColorValue(), 0x123456);
    a.SetTextSize(200);
    EXPECT_EQ(a.TextSizeValue(), 200 & 0x7F);
    EXPECT_EQ(a.TextIsScale(), 0);
}

} // namespace
} // namespace zlxtest
