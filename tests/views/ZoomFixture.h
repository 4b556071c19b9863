// A small open network in metres behind a laid-out graphic window area
// (no kit window: the view transformation keeps the rectangles set here),
// for the zoom and the scroll bars.
#pragma once

#include "SOURCE/base/MultiThreader.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/edit/Modes.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/objects/WorldView.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OptionVarsMisc.h"
#include "SOURCE/views/GrafWinSizes.h"
#include "SOURCE/views/GrafWinView.h"
#include "SOURCE/views/ViewTransform.h"
#include "tests/objects/GraficObjFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zlxtest {

class ZoomFixture : public GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        gMultiThreader.Stop();
        gMultiThreader.Start(2);
        mNetz->mLengthInMetres = 1;
        *mTypes->Get(kNoTable)->ViewFlagsRef() = 1; // manager 1 counts shown objects only
        mKeptAppl = gApplWin;
        mKeptView = gWorldView;
        mKeptSize = gSize;
        mKeptXtoY = gOptnGraf.XtoY;
        // A graphic window of 1000 by 800 pixels; without a kit window the
        // view transformation keeps this geometry.
        gApplWin.GrafWin = NULL_WIN;
        gApplWin.GSSyMax = 1024;
        gApplWin.KyxWinRct = KitRct{0, 0, 800, 1000};
        gApplWin.GrafRect.Set(0, 224, 1000, 1025, GSS);
        gApplWin.WinRect = gApplWin.GrafRect;
        gApplWin.UseRect.Set(14, 238, 986, 1011, GSS);
        gOptnGraf.XtoY = 1;
        gModes.OptnPreview = 0;
        CalcViewTransform();
        mUse = gApplWin.UseRect;
        gWorldView = CViewTransform{};
        gWorldView.Scalx = gWorldView.Scaly = 0.5;
        gWorldView.AxisxOff = 10;
        gWorldView.AxisyOff = 20;
        gPreviewView = CViewTransform{};
        gTraceLevel = 1;
    }
    void TearDown() override
    {
        gMultiThreader.Stop();
        gApplWin = mKeptAppl;
        gWorldView = mKeptView;
        gSize = mKeptSize;
        gOptnGraf.XtoY = mKeptXtoY;
        gModes.OptnPreview = 0;
        gPreviewView = CViewTransform{};
        GraficObjFixture::TearDown();
    }

    // A shown object of manager 1 with this view rectangle.
    CTestObj* AddRect(float x1, float y1, float x2, float y2)
    {
        CTestObj* o = AddObjs(kNoTable, 1);
        o->mRect[0] = x1;
        o->mRect[1] = y1;
        o->mRect[2] = x2;
        o->mRect[3] = y2;
        o->SetShown(1);
        return o;
    }
    // Where a world point lies in view coordinates now.
    static double ViewX(double wx) { return wx * gWorldView.Scalx + gWorldView.AxisxOff; }
    static double ViewY(double wy) { return wy * gWorldView.Scaly + gWorldView.AxisyOff; }
    static double WorldX(double vx) { return (vx - gWorldView.AxisxOff) / gWorldView.Scalx; }
    static double WorldY(double vy) { return (vy - gWorldView.AxisyOff) / gWorldView.Scaly; }

    static void ExpectSameView(const CViewTransform& a, const CViewTransform& b, double rel)
    {
        const auto near = [rel](double x, double y) { return std::fabs(x - y) <= rel * std::max(1.0, std::fabs(y)); };
        EXPECT_TRUE(near(a.Scalx, b.Scalx)) << a.Scalx << " " << b.Scalx;
        EXPECT_TRUE(near(a.Scaly, b.Scaly)) << a.Scaly << " " << b.Scaly;
        EXPECT_TRUE(near(a.AxisxOff, b.AxisxOff)) << a.AxisxOff << " " << b.AxisxOff;
        EXPECT_TRUE(near(a.AxisyOff, b.AxisyOff)) << a.AxisyOff << " " << b.AxisyOff;
    }

    // The use area of the window and its centre.
    double CentreX() const { return (mUse.x1 + mUse.x2) / 2; }
    double CentreY() const { return (mUse.y1 + mUse.y2) / 2; }

    CWRect mUse{GSS};
    ApplWin mKeptAppl;
    CViewTransform mKeptView;
    SizeRec mKeptSize;
    int32_t mKeptXtoY = 1;
};

} // namespace zlxtest
