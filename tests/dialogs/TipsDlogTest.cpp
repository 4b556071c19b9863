// The tip of the day: which line of a 5-line tip file each tip number
// reads and what it leaves for the next call, the line breaks of a tip,
// and the modeless window with next, previous, its check box and one
// window only; a missing tip file leaves the tip empty.
#include "SOURCE/dialogs/TipsDlog.h"
#include "tests/dialogs/ParamDlgFixture.h"

#include "SOURCE/shell/OptionVars.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TipsDlog : public ParamDlgFixture {
protected:
    void SetUp() override
    {
        ParamDlgFixture::SetUp();
        mKeptDir = gApplSetup.APPLDir;
        mKeptTipNo = gOptn.LastStartTipNo;
        mKeptShow = gOptn.ShowStartTips;
        gApplSetup.APPLDir = mScratch.path() / "Bin";
        std::filesystem::create_directories(gApplSetup.APPLDir);
    }
    void TearDown() override
    {
        if (gTipsWin != NULL_WIN)
            xvt_vobj_destroy(gTipsWin);
        gApplSetup.APPLDir = mKeptDir;
        gOptn.LastStartTipNo = mKeptTipNo;
        gOptn.ShowStartTips = mKeptShow;
        ParamDlgFixture::TearDown();
    }
    // Five tips; the file name of the German bundle is found in any case.
    void FiveTips()
    {
        mScratch.write("Bin/tipps.txt", "Erster\r\nZweiter\\nmit Umbruch\nDritter\nVierter\nF\x81nfter\n");
    }
    std::string Tip(int No)
    {
        gOptn.LastStartTipNo = No;
        char Buffer[4096] = {};
        const char* Got = ReadTip(Buffer, sizeof Buffer);
        return Got ? Got : "<null>";
    }
    static std::string Shown() { return Text(gTipsWin, 20); }
    static void Close(WINDOW Win)
    {
        EVENT ev = MakeEvent(E_CLOSE);
        xvt_win_dispatch_event(Win, &ev);
    }

    std::filesystem::path mKeptDir;
    int32_t mKeptTipNo = 0;
    int32_t mKeptShow = 0;
};

TEST_F(TipsDlog, TipNumbersReadTheirLineAndAdvance)
{
    FiveTips();
    struct Case {
        int No;
        std::string Tip;
        int Next;
    } const Cases[] = {
        {0, "Erster\r\n(Tip 1)", 1},
        {1, "Zweiter\r\nmit Umbruch\r\n(Tip 2)", 2},
        {2, "Dritter\r\n(Tip 3)", 3},
        {4, "F\x81nfter\r\n(Tip 5)", 5},
        {5, "Erster\r\n(Tip 1)", 1},   // past the end: round to the first
        {99, "Erster\r\n(Tip 1)", 1},
        {-1, "F\x81nfter\r\n(Tip 5)", 5}, // the last one, numbered with the count
        {-4, "F\x81nfter\r\n(Tip 5)", 5},
    };
    for (const Case& c : Cases) {
        EXPECT_EQ(c.Tip, Tip(c.No)) << c.No;
        EXPECT_EQ(c.Next, gOptn.LastStartTipNo) << c.No;
    }
    // Previous after a tip: two back, then the tip before it.
    EXPECT_EQ("Dritter\r\n(Tip 3)", Tip(2));
    gOptn.LastStartTipNo -= 2;
    char Buffer[4096] = {};
    EXPECT_STREQ("Zweiter\r\nmit Umbruch\r\n(Tip 2)", ReadTip(Buffer, sizeof Buffer));
    // A small buffer takes what fits, ended.
    char Small[8];
    gOptn.LastStartTipNo = 0;
    EXPECT_STREQ("Erster\r", ReadTip(Small, sizeof Small));
}

TEST_F(TipsDlog, EmptyLineOrMissingFile)
{
    mScratch.write("Bin/TIPPS.TXT", "Eins\n\nDrei\n");
    EXPECT_EQ("Eins\r\n(Tip 1)", Tip(1)) << "an empty line rounds to the first";
    std::filesystem::remove(gApplSetup.APPLDir / "TIPPS.TXT");
    EXPECT_EQ("<null>", Tip(3));
    EXPECT_EQ(3, gOptn.LastStartTipNo);
    ASSERT_EQ(0, ShowTips());
    ASSERT_NE(NULL_WIN, gTipsWin);
    EXPECT_EQ("", Shown());
}

TEST_F(TipsDlog, WindowStepsThroughTheTipsAndKeepsItsCheckBox)
{
    FiveTips();
    gOptn.LastStartTipNo = 2;
    gOptn.ShowStartTips = 1;
    ASSERT_EQ(0, ShowTips());
    const WINDOW Win = gTipsWin;
    ASSERT_NE(NULL_WIN, Win);
    EXPECT_EQ("Dritter\r\n(Tip 3)", Shown());
    EXPECT_TRUE(Checked(Win, 1598));
    Click(Win, 10);
    EXPECT_EQ("Vierter\r\n(Tip 4)", Shown());
    Click(Win, 9);
    EXPECT_EQ("Dritter\r\n(Tip 3)", Shown());
    // One window only: a second call and the menu command bring it forward.
    ASSERT_EQ(0, ShowTips());
    ASSERT_EQ(0, ShowTipsAgain());
    EXPECT_EQ(Win, gTipsWin);
    EXPECT_EQ(3, gOptn.LastStartTipNo) << "an open window is only brought forward";

    // The close box keeps the option; OK stores the check box.
    Click(Win, 1598);
    EXPECT_FALSE(Checked(Win, 1598));
    Close(Win);
    EXPECT_EQ(NULL_WIN, gTipsWin);
    EXPECT_EQ(1, gOptn.ShowStartTips);
    ASSERT_EQ(0, ShowTipsAgain());
    EXPECT_EQ("Dritter\r\n(Tip 3)", Shown()) << "the last tip again";
    Click(gTipsWin, 1598);
    Click(gTipsWin, 1);
    EXPECT_EQ(NULL_WIN, gTipsWin);
    EXPECT_EQ(0, gOptn.ShowStartTips);
}

} // namespace
