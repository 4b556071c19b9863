// The network-parameter pages on a real network whose parameter table GDAL
// writes: the fields sorted into their groups (the ungrouped last, named
// by text 3730), pages of eight, the page left stored, Cancel putting the
// record back and OK writing it (read back by dbfread), a group beyond 24
// refused; and the element bitmap path.
#include "tests/dialogs/ParamDlgFixture.h"

#include "SOURCE/dialogs/ParamHolder.h"
#include "SOURCE/elemdlg/NetParamPages.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/GenDbAccess.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kParamMngr = 12;

class NetParamPages : public ParamDlgFixture {
protected:
    // Nine numeric fields A1 .. A9 in group 3 ("Druck"), a logical field
    // in group 5, and MEDI and FREI without group.
    void Make()
    {
        std::vector<std::string> cols{"FREI:C:10", "SCHALTER:C:1"};
        std::vector<std::string> vals{"frei", "J"};
        for (int i = 1; i <= 9; ++i) {
            cols.push_back("A" + std::to_string(i) + ":N:8:2");
            vals.push_back(std::to_string(i) + ".5");
        }
        Network('W', cols, vals);
        Open();
        mHolder = std::make_unique<CParamHolder>();
        ASSERT_TRUE(mHolder->IsOpen());
        CKyxDbObj* t = mHolder->DB();
        for (int16_t f = 1; f <= t->FldCount(); ++f)
            t->FldDesc(f)->DispGroup = 0;
        for (int i = 1; i <= 9; ++i) {
            OneObjFld* d = t->FldDesc(t->FldNo(("A" + std::to_string(i)).c_str()));
            ASSERT_NE(nullptr, d);
            d->DispGroup = 3;
            std::snprintf(d->Text, sizeof d->Text, "Wert %d", 10 - i); // sorted backwards
            std::snprintf(d->Unit, sizeof d->Unit, "bar");
        }
        OneObjFld* sw = t->FldDesc(t->FldNo("SCHALTER"));
        sw->DispGroup = 5;
        std::snprintf(sw->Text, sizeof sw->Text, "Schalter");
        std::snprintf(sw->Unit, sizeof sw->Unit, "j/n");
        gElementMngr->Get(kParamMngr)->SetGroupName(3, "Druck");
        gElementMngr->Get(kParamMngr)->SetGroupName(5, "Optionen");
    }
    void TearDown() override
    {
        if (gElementMngr) {
            gElementMngr->Get(kParamMngr)->SetGroupName(3, "");
            gElementMngr->Get(kParamMngr)->SetGroupName(5, "");
        }
        mHolder.reset();
        ParamDlgFixture::TearDown();
    }
    std::string Field(const char* name)
    {
        CKyxDbObj* t = mHolder->DB();
        char text[256] = {};
        std::string v = t->GetText(t->FldNo(name), text);
        return v.substr(v.find_first_not_of(' '));
    }
    std::unique_ptr<CParamHolder> mHolder;
};

TEST_F(NetParamPages, GroupsPagesAndCancelRestoringTheRecord)
{
    Make();
    OnOpen([](WINDOW dlg) {
        const std::vector<std::string> groups = Lines(dlg, 6100);
        ASSERT_EQ(3u, groups.size());
        EXPECT_EQ("Druck (9)", groups[0]);
        EXPECT_EQ("Optionen (1)", groups[1]);
        EXPECT_EQ(0u, groups[2].rfind("Weitere Felder (", 0)) << groups[2];
        // Sorted by title: "Wert 1" is A9.
        EXPECT_EQ("Wert 1", Text(dlg, 11000));
        EXPECT_EQ("9.50", Text(dlg, 10000));
        EXPECT_EQ("bar", Text(dlg, 13000));
        EXPECT_FALSE(Visible(dlg, 5000));
        EXPECT_EQ("Seite 1 von 2", Text(dlg, 80));
        EXPECT_FALSE(Enabled(dlg, 100));
        EXPECT_TRUE(Enabled(dlg, 101));
        Type(dlg, 10000, "99");
        Click(dlg, 101);
        EXPECT_EQ("Seite 2 von 2", Text(dlg, 80));
        EXPECT_EQ("Wert 9", Text(dlg, 11000)) << "the ninth field alone on page 2";
        EXPECT_FALSE(Visible(dlg, 10001));
        EXPECT_FALSE(Enabled(dlg, 101));
        // The logical field is a check box.
        Select(dlg, 6100, 1);
        EXPECT_TRUE(Visible(dlg, 5000));
        EXPECT_TRUE(Checked(dlg, 5000));
        Click(dlg, 5000);
        Select(dlg, 6100, 0);
        EXPECT_EQ("Seite 2 von 2", Text(dlg, 80)) << "the group opens at its remembered page";
        Click(dlg, 2);
    });
    CGenDbAccess access(mHolder->DB());
    EXPECT_EQ(2, ShowNetParamPages(access));
    EXPECT_EQ("9.50", Field("A9")) << "Cancel restores the record as opened";
    EXPECT_EQ("J", Field("SCHALTER"));
    EXPECT_FALSE(access.HasSafeData());
}

TEST_F(NetParamPages, SwitchingPagesStoresThePageLeftAndOkWritesIt)
{
    Make();
    OnOpen([](WINDOW dlg) {
        Type(dlg, 10000, "99");
        Click(dlg, 101);
        Type(dlg, 10000, "7");
        Select(dlg, 6100, 1);
        Click(dlg, 5000);
        Click(dlg, 1);
    });
    CGenDbAccess access(mHolder->DB());
    EXPECT_EQ(1, ShowNetParamPages(access));
    const auto stored = StoredParams();
    EXPECT_EQ("99", stored.at("A9"));
    EXPECT_EQ("7", stored.at("A1"));
    EXPECT_EQ("N", stored.at("SCHALTER"));
}

TEST_F(NetParamPages, AGroupBeyond24StopsTheBuild)
{
    Make();
    CKyxDbObj* t = mHolder->DB();
    t->FldDesc(t->FldNo("FREI"))->DispGroup = 25;
    CGenDbAccess access(t);
    CFldListPages pages(access);
    EXPECT_EQ(-1, pages.Build(NULL_WIN));
    EXPECT_EQ(0, pages.GroupCount());
    EXPECT_NE(std::string::npos, TraceText().find("Group <= MAXFLDLISTGROUPCOUNT"));
    EXPECT_EQ(-1, pages.ShowPage(NULL_WIN, 25, 0));
    EXPECT_EQ(-1, pages.ShowPage(NULL_WIN, 0, -1));
}

TEST_F(NetParamPages, BitmapPathBelowTheMasterDirectory)
{
    const std::filesystem::path saved = gApplSetup.MASTERDir;
    gApplSetup.MASTERDir = "/daten/Master";
    EXPECT_EQ(std::filesystem::path("/daten/Master/BMP/PUMPE.bmp"), ElementBitmapPath("PUMPE"));
    gApplSetup.MASTERDir.clear();
    EXPECT_TRUE(ElementBitmapPath("PUMPE").empty());
    gApplSetup.MASTERDir = saved;
    EXPECT_EQ(255u, ElementBitmapTransparent());
}

} // namespace
