// The style manager: making styles by type code, switching styles on and
// off with their conflicts, the active lists and their bounds, and the
// queries of the drawing code.
#include "tests/base/BaseFixture.h"

#include "SOURCE/styles/StyleKinds.h"
#include "SOURCE/styles/StyleMngr.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// A colour-shade style that activates without a table, as a style whose
// field is in place does.
class FreeStyle : public CColorShadeStyle {
public:
    int Activate() override { return CStyle::Activate(); }
    int IsUsable(int) override { return mUsable; }
};

class StyleMngrTest : public zlxtest::BaseFixture {
protected:
    void TearDown() override
    {
        mMngr.DeleteAll();
        BaseFixture::TearDown();
    }

    // Appends a style of manager mngr, kind typ (1 colour, 2 width), with a
    // record filter and a layer filter when asked; gives its index.
    int Add(int16_t mngr, int typ = 1, int filter = 0, const char* layers = "")
    {
        std::unique_ptr<CStyle> style;
        if (typ == 1) {
            style = std::make_unique<FreeStyle>();
        } else {
            style = CStyleMngr::NewStyle(typ);
        }
        style->mMngrIndex = mngr;
        style->SetFilter(filter);
        std::snprintf(style->mLayerFilter, sizeof style->mLayerFilter, "%s", layers);
        std::snprintf(style->mName, sizeof style->mName, "S%d", mMngr.Count());
        mMngr.AppendStyle(std::move(style));
        return mMngr.Count() - 1;
    }

    CStyleMngr mMngr;
};

TEST_F(StyleMngrTest, NewStyleMakesEachKindAndReportsBadCodes)
{
    for (int typ = 0; typ <= 14; ++typ) {
        const auto style = CStyleMngr::NewStyle(typ);
        ASSERT_NE(style, nullptr) << typ;
        EXPECT_EQ(style->Typ(), typ == 0 ? 1 : typ);
    }
    OpenTraceFile();
    for (int typ : {15, -1}) {
        const auto style = CStyleMngr::NewStyle(typ);
        ASSERT_NE(style, nullptr) << typ;
        EXPECT_EQ(style->Typ(), COLORSTYLE);
        EXPECT_NE(dynamic_cast<CColorShadeStyle*>(style.get()), nullptr);
    }
    const std::string trace = TraceText();
    EXPECT_NE(trace.find("Ungültiger StyleTyp!\" (15)"), std::string::npos) << trace;
    EXPECT_NE(trace.find("Ungültiger StyleTyp!\" (-1)"), std::string::npos) << trace;
}

TEST_F(StyleMngrTest, NewStyleCopiesItsSource)
{
    const auto source = CStyleMngr::NewStyle(2);
    std::strcpy(source->mName, "Breite");
    source->mStepCount = 5;
    source->mMngrIndex = 2;
    const auto copy = CStyleMngr::NewStyle(source->Typ(), source.get());
    EXPECT_STREQ(copy->mName, "Breite");
    EXPECT_EQ(copy->mStepCount, 5);
    EXPECT_EQ(copy->mMngrIndex, 2);
}

TEST_F(StyleMngrTest, SecondColorStyleSwitchesTheFirstOff)
{
    const int plain = Add(2);
    const int layered = Add(2, 1, 0, "Bestand");
    const int second = Add(2);
    ASSERT_EQ(mMngr.ActivateStyle(plain, 0), 0);
    ASSERT_EQ(mMngr.ActivateStyle(second, 0), 0);
    EXPECT_FALSE(mMngr.IsActive(plain));
    EXPECT_EQ(mMngr.Style(plain)->mOn, 0);
    EXPECT_TRUE(mMngr.IsActive(second));

    // A layer-bound style keeps its remembered on flag when switched off.
    ASSERT_EQ(mMngr.ActivateStyle(layered, 0), 0);
    EXPECT_FALSE(mMngr.IsActive(second));
    EXPECT_EQ(mMngr.ActivateStyle(second, 0), 0);
    EXPECT_FALSE(mMngr.IsActive(layered));
    EXPECT_EQ(mMngr.Style(layered)->mOn, 1);
    ASSERT_EQ(mMngr.ActiveList(2).size(), 1u);
    EXPECT_EQ(mMngr.ActiveList(2)[0], mMngr.Style(second));
}

TEST_F(StyleMngrTest, FilteredStylesOfOneKindStayActiveTogether)
{
    const int a = Add(2, 1, 1);
    const int b = Add(2, 1, 1);
    const int other = Add(1);
    const int width = Add(2, 2);
    ASSERT_EQ(mMngr.ActivateStyle(a, 0), 0);
    ASSERT_EQ(mMngr.ActivateStyle(b, 0), 0);
    ASSERT_EQ(mMngr.ActivateStyle(other, 0), 0);
    EXPECT_TRUE(mMngr.IsActive(a));
    EXPECT_TRUE(mMngr.IsActive(b));
    EXPECT_TRUE(mMngr.IsActive(other));
    // Entry order of the list, not the order of switching on.
    ASSERT_EQ(mMngr.ActiveList(2).size(), 2u);
    EXPECT_EQ(mMngr.ActiveList(2)[0], mMngr.Style(a));
    EXPECT_EQ(mMngr.HasStyleKind(2, 1, 0), 1);
    EXPECT_EQ(mMngr.HasStyleKind(2, 2, 0), 0);
    EXPECT_EQ(mMngr.HasStyleKind(2, 9, 1), 1);
    EXPECT_EQ(mMngr.HasStyles(3), 0);
    EXPECT_EQ(mMngr.HasActiveTyp(1), 1);
    EXPECT_EQ(mMngr.HasActiveTyp(2), 0);
    (void)width;

    EXPECT_EQ(mMngr.DeactivateMngr(2), 1);
    EXPECT_FALSE(mMngr.IsActive(a));
    EXPECT_EQ(mMngr.HasStyles(2), 0);
    EXPECT_EQ(mMngr.DeactivateMngr(2), 0);
    EXPECT_EQ(mMngr.DeactivateAll(), 1);
    EXPECT_FALSE(mMngr.IsActive(other));
}

TEST_F(StyleMngrTest, ActiveListsAreBounded)
{
    OpenTraceFile();
    for (int i = 0; i < STYLE_MAX_ACTIVE; ++i)
        ASSERT_EQ(mMngr.ActivateStyle(Add(5, 1, 1), 0), 0) << i;
    const int last = Add(5, 1, 1);
    EXPECT_EQ(mMngr.ActivateStyle(last, 0), 1);
    EXPECT_FALSE(mMngr.IsActive(last));
    EXPECT_EQ(mMngr.ActiveList(5).size(), size_t(STYLE_MAX_ACTIVE));
    EXPECT_NE(TraceText().find("ActivateStyle: \"S63\" refused"), std::string::npos);

    for (int16_t mngr : {int16_t(128), int16_t(-1)}) {
        const int beyond = Add(mngr);
        EXPECT_EQ(mMngr.ActivateStyle(beyond, 0), 1) << mngr;
        EXPECT_FALSE(mMngr.IsActive(beyond));
    }
}

TEST_F(StyleMngrTest, BlinkingAndShadedQueries)
{
    const int shaded = Add(1);
    const int alarm2 = Add(3);
    mMngr.Style(alarm2)->mFlags = STYLE_ALARMSTATE2;
    mMngr.Style(shaded)->mFlags |= STYLE_ZEROVALUES;
    EXPECT_EQ(mMngr.HasBlinkingStyle(0), 0);
    ASSERT_EQ(mMngr.ActivateStyle(shaded, 0), 0);
    ASSERT_EQ(mMngr.ActivateStyle(alarm2, 0), 0);
    EXPECT_EQ(mMngr.HasShadedColorStyle(1), 1);
    EXPECT_EQ(mMngr.HasShadedColorStyle(3), 0);
    EXPECT_EQ(mMngr.HasBlinkingStyle(3), 1);
    EXPECT_EQ(mMngr.HasBlinkingStyle(1), 0);
    EXPECT_EQ(mMngr.HasBlinkingStyle(0), 1);
    mMngr.Style(shaded)->mStyleNo = 7;
    EXPECT_EQ(mMngr.HasStyleNumber(7), 1);
    EXPECT_EQ(mMngr.HasStyleNumber(8), 0);
}

TEST_F(StyleMngrTest, BadIndicesAreAssertedAndAnswerZero)
{
    Add(1);
    OpenTraceFile();
    EXPECT_EQ(mMngr.IsActive(1), 0);
    EXPECT_EQ(mMngr.IsNotUsable(-1), 0);
    EXPECT_EQ(mMngr.Style(3), nullptr);
    EXPECT_NE(TraceText().find("Index < mCount"), std::string::npos);
    mMngr.Style(0)->mUsable = 0;
    EXPECT_EQ(mMngr.IsNotUsable(0), 1);
}

TEST_F(StyleMngrTest, LayerBoundStyleWaitsSwitchedOffWithItsOnFlag)
{
    // Without a network no layer is on: a layer-bound style is filtered.
    const int layered = Add(2, 1, 0, "Bestand");
    const int plain = Add(4);
    ASSERT_EQ(mMngr.ActivateStyle(layered, 0), 0);
    ASSERT_EQ(mMngr.ActivateStyle(plain, 0), 0);
    mMngr.ApplyLayerFilters();
    EXPECT_FALSE(mMngr.IsActive(layered));
    EXPECT_EQ(mMngr.Style(layered)->mOn, 1);
    EXPECT_EQ(mMngr.Style(layered)->mLayerFiltered, 1);
    EXPECT_TRUE(mMngr.IsActive(plain));
}

TEST_F(StyleMngrTest, DeletingAnActiveEntryEmptiesItsList)
{
    const int a = Add(2);
    ASSERT_EQ(mMngr.ActivateStyle(a, 0), 0);
    mMngr.DeleteEntry(a);
    EXPECT_EQ(mMngr.Count(), 0);
    EXPECT_EQ(mMngr.HasStyles(2), 0);
}

} // namespace
