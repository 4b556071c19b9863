// The filter conditions of an exchange table over a real network: the
// conditions button of the table options follows the filter switches, the
// list's fields are marked in the element table and stay marked while the
// condition editor is open, the fields the table lacks are offered to the
// editor only while it is open, and the conditions come back only after
// OK. The search-field chooser of the table options over the same table.
#include "tests/netfiles/NetFilesFixture.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/dialogs/KyxDGlst.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexOptionDlgs.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"
#include "SOURCE/netfiles/NetOpenClose.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"
#include "tests/dialogs/DlogTestKit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace imexopt;

constexpr int kCondDlgMarker = 6000;
constexpr int kTableDlgMarker = 6301;

class TableCondsTest : public NetFilesFixture {
protected:
    void SetUp() override
    {
        NetFilesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        Interactive();
        kit::SetUnattended(false);
        RegisterVarDlogs();
        MakeNetwork(mDir);
        ASSERT_EQ(0, OpenNet("TEST", mDir));
        std::vector<unsigned char> conf(IMEXCONF_REC_SIZE, 0);
        std::memcpy(conf.data(), "Conf", 4);
        conf[IMEXCONF_KIND_AT] = IMEXKIND_DBF;
        ASSERT_EQ(0, mConfs.AppendData(conf.data(), 1));
        ASSERT_EQ(0, mConfs.CStructArrDlg::InitEntry(0, nullptr));
        mTables = dynamic_cast<CIMEXDBFConfig*>(mConfs.StructArr(0));
        ASSERT_NE(nullptr, mTables);
        ASSERT_EQ(0, mTables->AppendData(nullptr, 1));
        ASSERT_EQ(0, mTables->InitEntry(0, nullptr));
        imexrec::PutI16(mTables->Table(0), IMEXTABLE_TYP_AT, KNOMNGR);
        mFields = dynamic_cast<CIMEXDBFFields*>(mTables->StructArr(0));
        ASSERT_NE(nullptr, mFields);
        mFields->SetParent(mTables, 0);
        for (const char* name : {"KNAM", "OUTSIDE"}) {
            ASSERT_EQ(0, mFields->AppendData(nullptr, 1));
            imexrec::PutText(mFields->FldDef(mFields->Count() - 1), 0, 32, name);
        }
    }
    void TearDown() override
    {
        for (int id : mWatchers)
            kit::RemoveEventWatcher(id);
        kit::SetUnattended(true);
        DeleteVarDlogs();
        xvt_app_destroy();
        NetFilesFixture::TearDown();
    }
    void WhenOpens(int Marker, std::function<void(WINDOW)> Script)
    {
        mWatchers.push_back(dlgtest::WhenCreated(Marker, std::move(Script)));
    }
    uint32_t FldFlags(const char* Name)
    {
        CKyxDbObj* table = EdiOpenTableOf(KNOMNGR);
        for (int i = 1; table && i <= table->FldCount(); ++i)
            if (std::strcmp(table->FldDesc(int16_t(i))->Ref.Name(), Name) == 0)
                return table->FldDesc(int16_t(i))->Flags;
        ADD_FAILURE() << Name << " is not a column";
        return 0;
    }

    // Search and append on; the repeat numbers hold what the dialog shows
    // for them, so that an OK stores them unchanged.
    static void StartSearchAndAppend(unsigned char* Opts)
    {
        imexrec::PutI16(Opts, TABOPT_APPEND_AT, 1);
        imexrec::PutI16(Opts, TABOPT_SEARCH_AT, 1);
        for (int at : {TABOPT_REPEATCOUNT_AT, TABOPT_REPEATSTART_AT, TABOPT_REPEATSTEP_AT})
            imexrec::PutI16(Opts, at, 1);
    }

    CIMEXConfList mConfs;
    CIMEXDBFConfig* mTables = nullptr;
    CIMEXDBFFields* mFields = nullptr;
    std::vector<int> mWatchers;
};

// The button needs a filter switch; pressed, the editor offers the
// field the node table lacks while it is open, and no longer after.
TEST_F(TableCondsTest, TheConditionsButtonMarksFieldsAndOffersTheMissingOnes)
{
    ASSERT_NE(nullptr, EdiOpenTableOf(KNOMNGR));
    unsigned char* opts = mFields->TableOptions();
    ASSERT_NE(nullptr, opts);
    std::vector<bool> enabled;
    std::vector<std::string> offered;
    int editorOpened = 0;
    WhenOpens(kCondDlgMarker, [&](WINDOW win) {
        ++editorOpened;
        for (int i = 0; i < gExtraFldList.mCount; ++i)
            offered.push_back(gExtraFldList.Name(i));
        dlgtest::Press(win, 2);
    });
    WhenOpens(kTableDlgMarker, [&](WINDOW win) {
        enabled.push_back(dlgtest::Enabled(win, 6200));
        dlgtest::Press(win, 112);
        enabled.push_back(dlgtest::Enabled(win, 6200));
        dlgtest::Press(win, 6200);
        dlgtest::Press(win, 1);
    });
    EXPECT_EQ(1, RunImexTableOptionsDlog(opts, IMEXKIND_DBF, mFields));
    EXPECT_EQ((std::vector<bool>{false, true}), enabled);
    EXPECT_EQ(1, editorOpened);
    EXPECT_EQ((std::vector<std::string>{"OUTSIDE"}), offered);
    EXPECT_EQ(0, gExtraFldList.mCount);
    EXPECT_EQ(1, imexrec::GetI16(opts, TABOPT_RECVFILTER_AT));
}

// The list's own column and the record number carry the used mark, the
// other columns lose it.
TEST_F(TableCondsTest, TheListsFieldsAreMarkedAsUsed)
{
    CKyxDbObj* table = EdiOpenTableOf(KNOMNGR);
    ASSERT_NE(nullptr, table);
    for (int i = 1; i <= table->FldCount(); ++i)
        table->FldDesc(int16_t(i))->Flags |= 0x8000;
    mFields->MarkUsedFlds();
    EXPECT_NE(0u, FldFlags("KNAM") & 0x8000);
    EXPECT_NE(0u, FldFlags("!RECNO") & 0x8000);
    EXPECT_EQ(0u, FldFlags("XRECHTS") & 0x8000);
    EXPECT_EQ(0u, FldFlags("YHOCH") & 0x8000);
}

// The marks of the list's fields are what the condition editor's field
// lists see while it is open: filling them must not put its own marks in
// their place.
TEST_F(TableCondsTest, TheConditionEditorSeesTheUsedMarks)
{
    CKyxDbObj* table = EdiOpenTableOf(KNOMNGR);
    ASSERT_NE(nullptr, table);
    for (int i = 1; i <= table->FldCount(); ++i)
        table->FldDesc(int16_t(i))->Flags |= 0x8000;
    unsigned char* opts = mFields->TableOptions();
    ASSERT_NE(nullptr, opts);
    imexrec::PutI16(opts, TABOPT_SENDFILTER_AT, 1);
    imexrec::PutText(opts, TABOPT_CONDREFS_AT, FLDREF_NAME_SIZE, "YHOCH");
    std::vector<bool> marked;
    WhenOpens(kCondDlgMarker, [&](WINDOW win) {
        for (const char* name : {"KNAM", "!RECNO", "XRECHTS", "YHOCH"})
            marked.push_back((FldFlags(name) & 0x8000) != 0);
        dlgtest::Press(win, 2);
    });
    WhenOpens(kTableDlgMarker, [&](WINDOW win) {
        dlgtest::Press(win, 6200);
        dlgtest::Press(win, 2);
    });
    const int marking = gEdiMarkFlds;
    EXPECT_EQ(0, RunImexTableOptionsDlog(opts, IMEXKIND_DBF, mFields));
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), marked);
    EXPECT_EQ(marking, gEdiMarkFlds);
}

// A cancelled editor leaves the stored conditions as they were, byte for
// byte; OK stores what the editor holds.
TEST_F(TableCondsTest, OnlyOkStoresTheConditions)
{
    unsigned char* opts = mFields->TableOptions();
    ASSERT_NE(nullptr, opts);
    imexrec::PutText(opts, TABOPT_CONDREFS_AT, FLDREF_NAME_SIZE, "KNAM");
    const std::vector<unsigned char> before(opts, opts + TABOPT_SIZE);
    int answer = 2;
    WhenOpens(kCondDlgMarker, [&](WINDOW win) { dlgtest::Press(win, answer); });
    EXPECT_FALSE(RunImexTableCondsDlog(opts, *mFields));
    EXPECT_EQ(before, std::vector<unsigned char>(opts, opts + TABOPT_SIZE));
    answer = 1;
    EXPECT_TRUE(RunImexTableCondsDlog(opts, *mFields));
    EXPECT_EQ("KNAM", imexrec::GetText(opts, TABOPT_CONDREFS_AT, FLDREF_NAME_SIZE));
    EXPECT_EQ(0, gExtraFldList.mCount);
}

// The search-field chooser of the table options offers the element
// table's fields with the stored search field selected, follows the
// search and append switches, and OK stores the chosen field's name and
// number in the search field's 34 bytes and nothing else.
TEST_F(TableCondsTest, TheSearchFieldChooserStoresTheChosenField)
{
    CKyxDbObj* table = EdiOpenTableOf(KNOMNGR);
    ASSERT_NE(nullptr, table);
    std::vector<std::string> columns;
    int16_t xNo = 0;
    for (int16_t i = 1; i <= table->FldCount(); ++i) {
        columns.emplace_back(table->FldName(i));
        if (columns.back() == "XRECHTS")
            xNo = i;
    }
    ASSERT_NE(0, xNo);
    unsigned char* opts = mFields->TableOptions();
    ASSERT_NE(nullptr, opts);
    StartSearchAndAppend(opts);
    imexrec::PutText(opts, TABOPT_SEARCHFLD_AT, FLDREF_NAME_SIZE, "KNAM");
    imexrec::PutI16(opts, TABOPT_SEARCHFLD_AT + int(FLDREF_NAME_SIZE), 99);
    imexrec::PutText(opts, TABOPT_CONDREFS_AT, FLDREF_NAME_SIZE, "YHOCH");
    const std::vector<unsigned char> before(opts, opts + TABOPT_SIZE);
    std::vector<std::string> offered;
    std::string shown;
    std::vector<bool> enabled;
    WhenOpens(kTableDlgMarker, [&](WINDOW win) {
        const WINDOW list = xvt_win_get_ctl(win, 6100);
        char text[256] = {};
        for (int i = 0; i < xvt_list_count_all(list); ++i)
            if (xvt_list_get_elt(list, i, text, sizeof text))
                offered.emplace_back(text);
        const int sel = xvt_list_get_sel_index(list);
        if (sel >= 0 && xvt_list_get_elt(list, sel, text, sizeof text))
            shown = text;
        for (int id : {0, 113, 113, 109, 109}) {
            if (id)
                dlgtest::Press(win, id);
            enabled.push_back(dlgtest::Enabled(win, 6100));
        }
        xvt_list_set_sel(list, xNo - 1, true);
        dlgtest::Press(win, 6100);
        dlgtest::Press(win, 1);
    });
    EXPECT_EQ(1, RunImexTableOptionsDlog(opts, IMEXKIND_DBF, mFields));
    EXPECT_EQ(columns, offered);
    EXPECT_EQ("KNAM", shown);
    EXPECT_EQ((std::vector<bool>{true, false, true, false, true}), enabled);
    EXPECT_EQ("XRECHTS", imexrec::GetText(opts, TABOPT_SEARCHFLD_AT, FLDREF_NAME_SIZE));
    EXPECT_EQ(xNo, imexrec::GetI16(opts, TABOPT_SEARCHFLD_AT + int(FLDREF_NAME_SIZE)));
    for (int i = 0; i < TABOPT_SIZE; ++i) {
        if (i < TABOPT_SEARCHFLD_AT || i >= TABOPT_SEARCHFLD_AT + int(FLDREF_SIZE)) {
            ASSERT_EQ(before[size_t(i)], opts[i]) << "byte " << i;
        }
    }
}

// Cancel after a choice, and OK without one, leave the stored search field
// as it was, also a name the element table lacks.
TEST_F(TableCondsTest, TheSearchFieldStaysWithoutAChoiceOrAfterCancel)
{
    const struct {
        const char* Stored;
        bool Choose;
        int Answer;
        int Result;
    } cases[] = {{"KNAM", true, 2, 0}, {"GONE", false, 1, 1}, {"", false, 1, 1}};
    unsigned char* opts = mFields->TableOptions();
    ASSERT_NE(nullptr, opts);
    for (const auto& c : cases) {
        StartSearchAndAppend(opts);
        imexrec::PutText(opts, TABOPT_SEARCHFLD_AT, FLDREF_NAME_SIZE, c.Stored);
        imexrec::PutI16(opts, TABOPT_SEARCHFLD_AT + int(FLDREF_NAME_SIZE), 7);
        const std::vector<unsigned char> before(opts, opts + TABOPT_SIZE);
        WhenOpens(kTableDlgMarker, [&](WINDOW win) {
            if (c.Choose) {
                xvt_list_set_sel(xvt_win_get_ctl(win, 6100), 2, true);
                dlgtest::Press(win, 6100);
            }
            dlgtest::Press(win, c.Answer);
        });
        EXPECT_EQ(c.Result, RunImexTableOptionsDlog(opts, IMEXKIND_DBF, mFields)) << c.Stored;
        EXPECT_EQ(before, std::vector<unsigned char>(opts, opts + TABOPT_SIZE)) << c.Stored;
        kit::RemoveEventWatcher(mWatchers.back());
        mWatchers.pop_back();
    }
}

} // namespace
