// Reading an edit control as a checked value of a table column.
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/ValidateCtlFld.h"
#include "SOURCE/tables/CDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Window.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ValidateCtlFld : public zlxtest::TablesFixture {
protected:
    void SetUp() override
    {
        zlxtest::TablesFixture::SetUp();
        XVT_CONFIG config;
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
        const RCT rct{10, 10, 110, 40};
        mCtl = xvt_win_create(W_DOC, &rct, "edit", 0, NULL_WIN, 0, EM_ALL, nullptr, 0);
        ASSERT_NE(mCtl, NULL_WIN);
        const std::string path =
            MakeTable("KNOTEN.DBF", {{"KNAM", 'C', 4, 0}, {"PMESS", 'N', 6, 2}}, {});
        ASSERT_EQ(0, mDb.Open(path.c_str(), 1));
    }
    void TearDown() override
    {
        mDb.Close();
        if (mWatcher >= 0)
            kit::RemoveEventWatcher(mWatcher);
        xvt_app_destroy();
        zlxtest::TablesFixture::TearDown();
    }
    // The next input dialogs get these texts and OK, one each (null:
    // Cancel); the prompts they showed are kept. Each dialog is answered
    // with the round of events that follows its creation.
    void Answer(std::vector<const char*> Texts)
    {
        mAnswers.insert(mAnswers.end(), Texts.begin(), Texts.end());
        if (mWatcher < 0)
            mWatcher = kit::AddEventWatcher([this](WINDOW, const EVENT& ev) {
                if (ev.type == E_CREATE && !mAnswers.empty())
                    kit::PostToGuiThread([this] { AnswerOpenDialog(); });
            });
    }
    void AnswerOpenDialog()
    {
        const WINDOW win = StrDlogWin();
        if (win == NULL_WIN || mAnswers.empty())
            return;
        char prompt[512] = {};
        xvt_vobj_get_title(xvt_win_get_ctl(win, STRDLG_PROMPT), prompt, sizeof prompt);
        mPrompts.push_back(prompt);
        const char* text = mAnswers.front();
        mAnswers.erase(mAnswers.begin());
        if (text)
            xvt_vobj_set_title(xvt_win_get_ctl(win, STRDLG_EDIT), text);
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = short(text ? 1 : 2);
        xvt_win_dispatch_event(win, &ev);
    }
    int Validate(const char* typed, int16_t fld)
    {
        xvt_vobj_set_title(mCtl, typed);
        return ValidateCtlFldValue(mCtl, &mDb, fld, mBuf, int(sizeof mBuf));
    }
    std::string CtlText()
    {
        char text[256] = {};
        xvt_vobj_get_title(mCtl, text, sizeof text);
        return text;
    }
    WINDOW mCtl = NULL_WIN;
    CDbObj mDb;
    char mBuf[64] = {};
    std::vector<std::string> mPrompts;
    std::vector<const char*> mAnswers;
    int mWatcher = -1;
};

// Valid texts pass without a question; numbers that are not numbers or do
// not fit N(6,2), and texts longer than C(4), are asked for again.
TEST_F(ValidateCtlFld, ValidTextsPassWithoutAQuestion)
{
    const int16_t knam = mDb.FldNo("KNAM");
    const int16_t pmess = mDb.FldNo("PMESS");
    struct Case {
        const char* Typed;
        int16_t Fld;
        const char* Buf;
    };
    const Case cases[] = {{"7.25", pmess, "7.25"}, {" 12,5 ", pmess, "12,5"}, {"", pmess, ""},
                          {"-99.99", pmess, "-99.99"}, {"AB", knam, "AB"}, {"ABCD", knam, "ABCD"}};
    for (const Case& c : cases) {
        EXPECT_EQ(0, Validate(c.Typed, c.Fld)) << c.Typed;
        EXPECT_EQ(std::string(c.Buf), mBuf) << c.Typed;
    }
    EXPECT_TRUE(mPrompts.empty());
}

TEST_F(ValidateCtlFld, InvalidTextsAreAskedForUntilValidOrCancelled)
{
    const int16_t knam = mDb.FldNo("KNAM");
    const int16_t pmess = mDb.FldNo("PMESS");
    for (const char* bad : {"abc", "1.5x", "1000.5", "12345"}) {
        mPrompts.clear();
        Answer({nullptr});
        EXPECT_EQ(1, Validate(bad, pmess)) << bad;
        EXPECT_EQ(1u, mPrompts.size()) << bad;
        EXPECT_EQ(bad, CtlText()) << bad;
    }
    // A second wrong answer is asked for again; the valid one goes back
    // into the control.
    mPrompts.clear();
    Answer({"x", "8.5"});
    EXPECT_EQ(0, Validate("abc", pmess));
    EXPECT_EQ(2u, mPrompts.size());
    EXPECT_EQ("8.5", std::string(mBuf));
    EXPECT_EQ("8.5", CtlText());

    Answer({nullptr});
    EXPECT_EQ(1, Validate("ABCDE", knam));
    EXPECT_TRUE(mAnswers.empty());
    EXPECT_EQ(-1, ValidateCtlFldValue(mCtl, &mDb, 0, mBuf, int(sizeof mBuf)));
    EXPECT_EQ(-1, ValidateCtlFldValue(NULL_WIN, &mDb, pmess, mBuf, int(sizeof mBuf)));
}

} // namespace
