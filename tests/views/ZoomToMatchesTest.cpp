// Zooming to the objects a matcher accepts: the selected ones, keeping the
// selection, or others, which then replace it.
#include "ZoomFixture.h"

#include "SOURCE/views/ZoomToMatches.h"

namespace {

using zlxtest::CTestObj;
using ZoomToMatchesTest = zlxtest::ZoomFixture;

class CMatchesOne : public CKyxObjEntryMatcher {
public:
    explicit CMatchesOne(CCoreGraficObj* obj) : mObj(obj) {}
    int Matches(CCoreGraficObj* obj) override { return obj == mObj ? 1 : 0; }

private:
    CCoreGraficObj* mObj;
};

TEST_F(ZoomToMatchesTest, TheViewFitsTheAcceptedObjects)
{
    CTestObj* a = AddRect(100, 100, 200, 200);
    CTestObj* b = AddRect(300, 300, 400, 400);
    CTestObj* c = AddRect(900, 900, 950, 950);
    a->SetSelected(1);
    b->SetSelected(1);
    const double before = gWorldView.Scalx;
    CMatchesSelection selected;
    ASSERT_EQ(ZoomToMatches(selected, 1, ZOOMMATCH_SKIP_DELETED | ZOOMMATCH_SKIP_HIDDEN), 2);
    const double fit = std::min(mUse.xWidth(), mUse.yWidth()) / 300;
    EXPECT_NEAR(gWorldView.Scalx / before, fit, 1e-3 * fit) << "300 view units fill the window";
    EXPECT_TRUE(a->Selected() && b->Selected());
    EXPECT_FALSE(c->Selected());

    // Another matcher without keeping the selection: only its object stays selected.
    CMatchesOne onlyC(c);
    ASSERT_EQ(ZoomToMatches(onlyC, 0, ZOOMMATCH_SKIP_DELETED | ZOOMMATCH_SKIP_HIDDEN), 1);
    EXPECT_FALSE(a->Selected() || b->Selected());
    EXPECT_TRUE(c->Selected());

    // Nothing accepted: the view stays.
    const CViewTransform kept = gWorldView;
    CMatchesOne none(nullptr);
    EXPECT_EQ(ZoomToMatches(none, 1, 0), 0);
    ExpectSameView(gWorldView, kept, 1e-12);
}

} // namespace
