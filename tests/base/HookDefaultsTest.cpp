// The base services on their own, with every hook at its default: nothing
// is claimed that was not done. No network means no element types and no
// access; progress and status texts go to the trace file and never cancel;
// a result window, a drawing or a coordinate conversion that cannot be done
// says so and fails.
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/StatusHints.h"
#include "SOURCE/base/Validators.h"
#include "SOURCE/base/WRect.h"
#include "SOURCE/objects/WorldPoint.h"
#include "tests/base/BaseFixture.h"
#include "tests/base/ScopedHooks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zlxtest::BaseFixture;

class HookDefaults : public BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        OpenTraceFile();
        gTraceLevel = 3;
    }
    bool Traced(const std::string& text) const
    {
        std::fflush(gTraceFile);
        return TraceText().find(text) != std::string::npos;
    }

    zlxtest::ScopedNetworkHooks mNetwork{NetworkHooks{}};
    zlxtest::ScopedStatusHooks mStatus{StatusHooks{}};
    zlxtest::ScopedWindowHooks mWindows{WindowHooks{}};
    zlxtest::ScopedDrawHooks mDrawing{DrawHooks{}};
    zlxtest::ScopedSettings mSettings{nullptr};
};

TEST_F(HookDefaults, WithoutANetworkNoTypeIsValidAndNothingMayBeEdited)
{
    EXPECT_EQ(BaseIsNetworkOpen(), 0);
    EXPECT_EQ(CheckObjType(1, __FILE__, __LINE__), -1);
    EXPECT_TRUE(Traced("*** Internal Error: \"Invalid Object\" (1)"));
    EXPECT_EQ(TypeTable(1, __FILE__, __LINE__), nullptr);
    EXPECT_EQ(CanEditObjType(1, OBJ_ACCESS_DATA, 1), 0);
    // New elements are allowed by the option table's defaults.
    EXPECT_EQ(CanEditObjType(0, OBJ_ACCESS_CREATE, 1), 1);
    EXPECT_STREQ(GetLengthUnitName(), "km");
}

TEST_F(HookDefaults, ProgressAndStatusTextsAreTracedAndNeverCancel)
{
    EXPECT_EQ(BaseStatusProgress(0, 1, 5, 10, "Copying %s", "NETZ1"), 0);
    EXPECT_TRUE(Traced("Copying NETZ1 (5/10)..."));
    // Every 4th step only: step 6 is not shown.
    EXPECT_EQ(BaseStatusProgress(4, 0, 6, 10, "%s", "skipped step"), 0);
    EXPECT_FALSE(Traced("skipped step"));
    EXPECT_EQ(BaseWindowProgress(nullptr, 0, 0, 1, 1, "Merging"), 0);
    EXPECT_TRUE(Traced("Merging..."));
    BaseStatusBarText(1, "Reading %d tables", 3);
    EXPECT_TRUE(Traced("Reading 3 tables"));
}

TEST_F(HookDefaults, WindowsAndDrawingThatDoNotExistFail)
{
    EXPECT_EQ(BaseOpenResultTextWin(mScratch.path(), "Import.log", "Import", RESULTTEXTWIN, 0), -1);
    EXPECT_TRUE(Traced("Result window not available: \"" + (mScratch.path() / "Import.log").string() + "\""));

    EXPECT_EQ(DrawLineDev(CWorldPoint(0, 0), CWorldPoint(40, 0)), -1);
    EXPECT_TRUE(Traced("No output device: polyline of 2 points not drawn"));

    // A world rectangle cannot become a view rectangle without a world view.
    gTraceLevel = 0;
    CWRect r(World);
    r.Set(1, 2, 3, 4);
    r.Convert(GSS, gApplWin.GSSyMax);
    EXPECT_TRUE(Traced("no world view installed"));
    EXPECT_EQ(r.x1, 1);
    EXPECT_EQ(r.y2, 4);
}

TEST_F(HookDefaults, AMissingMemberTakesItsDefaultAndTheOldHooksComeBack)
{
    NetworkHooks open;
    open.IsOpen = [] { return 1; };
    const NetworkHooks before = SetNetworkHooks(open);
    EXPECT_EQ(BaseIsNetworkOpen(), 1);
    EXPECT_EQ(BaseMaxMngr(), 0); // not given: the default
    EXPECT_EQ(before.IsOpen(), 0);
    SetNetworkHooks(before);
    EXPECT_EQ(BaseIsNetworkOpen(), 0);
}

} // namespace
