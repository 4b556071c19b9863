// The consumers of the sample network in one visibility pass of the whole
// network: they follow the display classes that the same pass gave their
// nodes, whether the view is zoomed in (standard boxes) or out (mini
// nodes, on which consumers are not drawn).
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

class ConsumerViewTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedWin = gApplWin;
        mSavedView = gWorldView;
    }
    void TearDown() override
    {
        ElementsFixture::TearDown();
        gApplWin = mSavedWin;
        gWorldView = mSavedView;
    }

    void OpenSample()
    {
        ZLX_REQUIRE_ORACLE(zlxtest::kPython);
        const auto sample = mScratch.path() / "SAMPLE";
        std::string out;
        ASSERT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, SAMPLE_GENERATOR, sample.string(), "SAMPLE"}, out))
            << out;
        ASSERT_EQ(0, mNetz->OpenNetwork("SAMPLE", sample, 0));
        // Links too short for standard boxes get mini nodes, on which no
        // consumer is drawn.
        gOptnGraf.MiniKno = 1;
        gOptnGraf.AbnOnMiniNodes = 0;
    }

    // Scales the view so that the nodes span `span` pixels of a window 800
    // pixels wide, and runs one visibility pass.
    void Pass(double span)
    {
        CKyxObjArr* knos = mNetz->Obj(KNOMNGR);
        double x1 = 1e300, x2 = -1e300, y1 = 1e300;
        for (int n = 1; n <= knos->Count(); ++n) {
            const CWorldPoint& p = Kno(n)->mPos;
            x1 = std::min(x1, p.x);
            x2 = std::max(x2, p.x);
            y1 = std::min(y1, p.y);
        }
        CViewTransform zoom;
        zoom.Scalx = zoom.Scaly = span / (x2 - x1);
        zoom.AxisxOff = 100 / zoom.Scalx - x1;
        zoom.AxisyOff = 100 / zoom.Scaly - y1;
        mNetz->SetNewPositions(zoom);
        gApplWin.WinRect.Set(0, 0, 800, 600, GSS);
        gApplWin.GSSyMax = 600;
        CalcSymbolSizes(800);
        mNetz->SetVisibles();
    }

    // The display classes of the consumers' nodes, and how many consumers
    // are shown.
    std::set<int> ConsumerNodeClasses()
    {
        std::set<int> classes;
        for (const char* name : {"K3", "K5", "K7"})
            classes.insert(Kno(KnoNoByName(name))->DisplayClass());
        return classes;
    }
    int ShownConsumers()
    {
        CKyxObjArr* abns = mNetz->Obj(ABNMNGR);
        int shown = 0;
        for (int n = 1; n <= abns->Count(); ++n)
            shown += abns->GetObj(n)->IsShown() ? 1 : 0;
        return shown;
    }

    ApplWin mSavedWin;
    CViewTransform mSavedView;
};

} // namespace

TEST_F(ConsumerViewTest, ConsumersFollowTheirNodesClassesInTheSamePass)
{
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(mNetz->Obj(ABNMNGR)->Count(), 3);
    // Zoomed in: standard boxes or data boxes, the three consumers shown.
    Pass(600);
    for (int cls : ConsumerNodeClasses())
        EXPECT_TRUE(cls == 3 || cls == 5) << cls;
    EXPECT_EQ(ShownConsumers(), 3);
    // Zoomed out until the nodes are mini nodes: no consumer.
    for (double span = 400; span > 10 && ConsumerNodeClasses() != std::set<int>{2}; span *= 0.8)
        Pass(span);
    ASSERT_EQ(ConsumerNodeClasses(), std::set<int>{2});
    EXPECT_EQ(ShownConsumers(), 0);
    // And back in, in one pass again.
    Pass(600);
    EXPECT_EQ(ShownConsumers(), 3);
}
