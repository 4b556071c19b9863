// The selection marks drawn over the replayed picture of the graphic
// window: one mark per selected object, and only managers of the open
// network are visited (a network with fewer types than the largest
// manager table reports no internal error).
#include "SOURCE/edit/Modes.h"
#include "SOURCE/edit/SelectState.h"
#include "SOURCE/views/GrafWinPict.h"
#include "platform/kit/App.h"
#include "platform/kit/DrawPict.h"
#include "platform/kit/Window.h"
#include "tests/objects/GraficObjFixture.h"

namespace {

using zlxtest::kNoTable;
using zlxtest::kWithTable;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

long NoEvents(WINDOW, EVENT*)
{
    return 0;
}

// A test element that counts its selection marks.
class CMarkedObj : public zlxtest::CTestObj {
public:
    using CTestObj::CTestObj;
    void MarkSelected() override { ++mMarks; }
    int mMarks = 0;
};

class GrafWinMarks : public zlxtest::GraficObjFixture {
protected:
    void SetUp() override
    {
        GraficObjFixture::SetUp();
        gTraceLevel = 1;
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, NoEvents, &config));
        const RCT rct{0, 0, kHeight, kWidth};
        gApplWin.GrafWin = xvt_win_create(W_DOC, &rct, "graf", 0, NULL_WIN, 0, EM_ALL, NoEvents, 0);
        ASSERT_NE(gApplWin.GrafWin, NULL_WIN);
        gApplWin.GSSyMax = kHeight;
        gApplWin.WinRect.Set(0, 0, kWidth, kHeight, GSS);
        gModes.OutDev = 1;
        gModes.OptnPreview = 0;
    }

    void TearDown() override
    {
        ResetIsSelect();
        FreePictCache();
        gApplWin = ApplWin{};
        xvt_app_destroy();
        GraficObjFixture::TearDown();
    }

    CMarkedObj* Add(int typ)
    {
        return static_cast<CMarkedObj*>(Mngr(typ).AddObj(std::make_unique<CMarkedObj>(&Mngr(typ))));
    }
};

TEST_F(GrafWinMarks, ReplayedPictureGetsOneMarkPerSelectedObjectOfTheNetworksManagers)
{
    CMarkedObj* node = Add(kWithTable);
    CMarkedObj* other = Add(kWithTable);
    CMarkedObj* pipe = Add(kNoTable);
    ASSERT_EQ(0, PaintGrafWin(d_Erase));
    ASSERT_NE(gGrafPict, nullptr) << "the first paint records the picture";

    node->Select();
    pipe->Select();
    SetIsSelect(2);
    const long replayed = kit::GetPictCounters().Replayed;
    const size_t traced = Trace().size();
    ASSERT_EQ(0, PaintGrafWin(d_NotErase));
    EXPECT_EQ(kit::GetPictCounters().Replayed, replayed + 1) << "the paint replays the picture";
    EXPECT_EQ(node->mMarks, 1);
    EXPECT_EQ(pipe->mMarks, 1);
    EXPECT_EQ(other->mMarks, 0);
    const std::string trace = Trace().substr(traced);
    EXPECT_EQ(trace.find("Typ > 0 && Typ <= mMaxObj"), std::string::npos) << trace;
}

} // namespace
