// The layer properties dialogs with a script standing for the user: the
// record into the controls and back, the blank title and the automatic
// display without scales that keep a dialog open, the parent candidates,
// the group of a layer with a parent, Cancel after the extended settings,
// the object count line and the calculation balance.
#include "SOURCE/dialogs/CtlHelpers.h"
#include "SOURCE/elemdlg/LayerProps.h"
#include "SOURCE/netmodel/MediaList.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DatePicker.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/elemdlg/LayerUserFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zlxtest {
namespace {

constexpr int kNotLocked = 132;
constexpr int kExtendedButton = 20;
constexpr int kAutoShow = 105;
constexpr int kParents = 25;
constexpr int kGroup = 113;

class LayerPropsTest : public LayerUserFixture {
protected:
    void SetUp() override
    {
        LayerUserFixture::SetUp();
        mMedia = std::make_unique<CMediaList>(nullptr, nullptr);
        gMediaList = mMedia.get();
    }
    void TearDown() override
    {
        gMediaList = nullptr;
        mMedia.reset();
        LayerUserFixture::TearDown();
    }

    static void Select(WINDOW dlg, int id, int row)
    {
        xvt_list_set_sel(Ctl(dlg, id), row, true);
        Click(dlg, id);
    }
    static std::string Text(WINDOW dlg, int id)
    {
        char text[1024] = {};
        return xvt_vobj_get_title(Ctl(dlg, id), text, sizeof text);
    }
    static void Type(WINDOW dlg, int id, const char* text) { xvt_vobj_set_title(Ctl(dlg, id), text); }
    static bool Checked(WINDOW dlg, int id) { return xvt_ctl_is_checked(Ctl(dlg, id)); }
    static bool Enabled(WINDOW dlg, int id) { return xvt_vobj_is_enabled(Ctl(dlg, id)); }
    CProjectRec* Layer(uint16_t id, const char* title, uint16_t parent = 0)
    {
        CProjectRec* rec = LayerWorkMap().Add(id, title);
        rec->mParentID = parent;
        return rec;
    }

    std::unique_ptr<CMediaList> mMedia;
};

TEST_F(LayerPropsTest, RecordIntoControlsAndBackWithTheBlankTitleRefused)
{
    CProjectRec rec = *Layer(7, "Bestand");
    std::snprintf(rec.mComment1, sizeof rec.mComment1, "alt");
    std::snprintf(rec.mRealisation, sizeof rec.mRealisation, "01.02.2020");
    rec.MakeKey();
    bool blankRefused = false;
    OnOpen([&blankRefused](WINDOW dlg) {
        EXPECT_EQ(Text(dlg, 101), "Bestand");
        EXPECT_EQ(Text(dlg, 121), "7");
        EXPECT_EQ(Text(dlg, 120), "$0007");
        EXPECT_EQ(Text(dlg, 100), "0 Objekte") << "no objects: the count and no type names";
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(kit::DatePickerGet(Ctl(dlg, 104), &y, &m, &d), 1);
        EXPECT_EQ(y * 10000 + m * 100 + d, 20200201);
        EXPECT_TRUE(Checked(dlg, kNotLocked));
        EXPECT_FALSE(Enabled(dlg, 1210)) << "the colour follows the fixed-colour box";
        Type(dlg, 101, "   ");
        Click(dlg, CTL_OK);
        blankRefused = Shown("Der Eintrag braucht einen Namen.");
        Type(dlg, 101, "Neubau");
        Type(dlg, 102, "neu");
        (void)kit::DatePickerPick(Ctl(dlg, 104), 2026, 12, 17, true);
        Click(dlg, kNotLocked);
        Click(dlg, 114);
        EXPECT_TRUE(Enabled(dlg, 1210));
        xvt_list_set_sel(Ctl(dlg, 1210), 5, true);
        Click(dlg, CTL_OK);
    });
    EXPECT_EQ(EditLayerProperties(rec), 1);
    EXPECT_TRUE(blankRefused) << "a blank title keeps the dialog open with text 2442";
    EXPECT_STREQ(rec.mTitle, "Neubau");
    EXPECT_STREQ(rec.mComment1, "neu");
    EXPECT_STREQ(rec.mRealisation, "17.12.2026");
    EXPECT_EQ(rec.mFlags & PRJ_LOCKED, PRJ_LOCKED) << "unchecking 'not locked' locks";
    EXPECT_EQ(rec.mFlags & (PRJ_DRAGLOCKED | PRJ_SELLOCKED), 0u);
    EXPECT_EQ(rec.mFlags & PRJ_FIXEDCOLOR, PRJ_FIXEDCOLOR);
    EXPECT_EQ(rec.mColor, 5);

    // No date picked: the realisation text is empty.
    OnOpen([](WINDOW dlg) {
        (void)kit::DatePickerPick(Ctl(dlg, 104), 0, 0, 0, false);
        Click(dlg, CTL_OK);
    });
    EXPECT_EQ(EditLayerProperties(rec), 1);
    EXPECT_STREQ(rec.mRealisation, "");
}

TEST_F(LayerPropsTest, ExtendedSettingsOfferNoDescendantAndKeepTheGroupUnderAParent)
{
    Layer(1, "Netz");
    CProjectRec* self = Layer(2, "Bestand");
    Layer(3, "Bestand Nord", 2);
    Layer(4, "Bestand Nord Ost", 3);
    Layer(5, "Planung");
    std::snprintf(self->mGroup, sizeof self->mGroup, "Varianten");
    CProjectRec rec = *self;
    std::vector<std::string> parents;
    bool noScalesRefused = false;
    bool groupOff = false;
    OnOpen([&](WINDOW props) {
        OnOpen([&](WINDOW ext) {
            parents = Rows(ext, kParents);
            EXPECT_TRUE(Enabled(ext, kGroup)) << "no parent: the group can be typed";
            Click(ext, kAutoShow);
            EXPECT_TRUE(Enabled(ext, 106));
            Type(ext, 106, "500");
            Click(ext, CTL_OK);
            noScalesRefused = Shown("automatische Anzeige");
            Type(ext, 107, "5000");
            const std::vector<std::string> rows = Rows(ext, kParents);
            Select(ext, kParents, int(std::find(rows.begin(), rows.end(), "Planung") - rows.begin()));
            groupOff = !Enabled(ext, kGroup);
            Type(ext, kGroup, "anders");
            Click(ext, CTL_OK);
        });
        Click(props, kExtendedButton);
        EXPECT_FALSE(Enabled(props, 130)) << "automatic display takes the visible box";
        Click(props, CTL_OK);
    });
    EXPECT_EQ(EditLayerProperties(rec), 1);
    // Row 0 is "no parent", the candidates follow in the order of the map.
    ASSERT_FALSE(parents.empty());
    EXPECT_EQ(parents.front(), "<kein Feld>");
    std::sort(parents.begin() + 1, parents.end());
    EXPECT_EQ(parents, (std::vector<std::string>{"<kein Feld>", "Netz", "Planung"}))
        << "neither the layer nor its descendants are offered";
    EXPECT_TRUE(noScalesRefused) << "automatic display without both scales: text 3580, the dialog stays";
    EXPECT_TRUE(groupOff) << "a chosen parent disables the group";
    EXPECT_EQ(rec.mParentID, 5);
    EXPECT_STREQ(rec.mGroup, "Varianten") << "the stored group stays under a parent";
    EXPECT_EQ(rec.mFlags & PRJ_AUTOSHOW, PRJ_AUTOSHOW);
    EXPECT_EQ(rec.mAutoScale1, 500);
    EXPECT_EQ(rec.mAutoScale2, 5000);
}

TEST_F(LayerPropsTest, CancelAfterTheExtendedSettingsLeavesTheRecord)
{
    CProjectRec rec = *Layer(2, "Bestand");
    OnOpen([](WINDOW props) {
        OnOpen([](WINDOW ext) {
            Click(ext, 108);
            Type(ext, kGroup, "neu");
            Click(ext, CTL_OK);
        });
        Click(props, kExtendedButton);
        Type(props, 101, "anders");
        Click(props, CTL_CANCEL);
    });
    EXPECT_EQ(EditLayerProperties(rec), 0);
    EXPECT_STREQ(rec.mTitle, "Bestand");
    EXPECT_STREQ(rec.mGroup, "");
    EXPECT_EQ(rec.mFlags, uint32_t(PRJ_VISIBLE | PRJ_ACTIVE));
}

TEST_F(LayerPropsTest, CountLineNamesTheTypesAndTheBalanceFollowsTheMedium)
{
    AddObjs(kNoTable, 3);
    AddObjs(kWithTable, 2);
    Obj(kNoTable, 1)->mLayerKey = 4;
    Obj(kNoTable, 3)->mLayerKey = 4;
    Obj(kWithTable, 2)->mLayerKey = 4;
    CProjectRec rec = *Layer(4, "Bestand");
    rec.mDefaultMngr = kWithTable;
    EXPECT_EQ(LayerObjectCountLine(rec), "3 Objekte in Rohr; Knoten; Standard-Layer f\xFCr Knoten");
    rec.mDefaultMngr = 0;

    rec.mResults.mInflow = 12.5;
    rec.mResults.mOutflow = 12;
    rec.mResults.mCalcErr = 17;
    rec.mResults.mNodeCount = 9;
    std::string summary;
    const auto readSummary = [&summary](WINDOW dlg) {
        summary = Text(dlg, 190);
        Click(dlg, CTL_CANCEL);
    };
    OnOpen(readSummary);
    (void)EditLayerProperties(rec);
    // Without a network parameter table the fields' names stand as their
    // captions; every line ends in CR LF.
    EXPECT_EQ(summary.rfind("SUMZUFLUSS: 12.5 \r\nGESMENGE: 12 \r\n", 0), 0u) << summary;
    EXPECT_NE(summary.find("Rechnung: Fehler 17\r\nKnoten: 9\r\n"), std::string::npos) << summary;
    EXPECT_EQ(summary.find('\n', summary.find("Teilnetze")), std::string::npos);

    // A medium that hides the balance repeats the count line.
    gMediaList->Get(mNetz->mMedium, 1)->Flags |= MEDIUMFLAG_NOLAYERBALANCE;
    OnOpen(readSummary);
    (void)EditLayerProperties(rec);
    EXPECT_EQ(summary, "3 Objekte in Rohr; Knoten");
}

} // namespace
} // namespace zlxtest
