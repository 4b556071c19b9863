// The tutorial window: topics of Tutor.txt (titles and texts alternating,
// backslash lines going on, empty lines as items, a line that is too long
// refused whole), the window's list and its message boxes, and the menu
// command that opens and closes it.
#include "SOURCE/conflists/TutorWin.h"
#include "tests/base/BaseFixture.h"

#include "SOURCE/base/ApplData.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Topics = std::vector<std::pair<std::string, std::string>>;

class TutorWinTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override
    {
        BaseFixture::SetUp();
        mOldAppl = gApplSetup.APPLDir;
        gApplSetup.APPLDir = mScratch.path();
        (void)kit::TakeQuestionLog();
    }
    void TearDown() override
    {
        if (gTutorWin != NULL_WIN)
            xvt_vobj_destroy(gTutorWin);
        gTutorTopics.clear();
        gApplSetup.APPLDir = mOldAppl;
        BaseFixture::TearDown();
    }
    static Topics Read()
    {
        Topics out;
        for (const auto& [no, topic] : gTutorTopics)
            out.push_back(topic);
        return out;
    }
    static std::string Notes()
    {
        std::string all;
        for (const std::string& line : kit::TakeQuestionLog())
            all += line + "\n";
        return all;
    }
    std::filesystem::path mOldAppl;
};

TEST_F(TutorWinTest, TopicsAreTitlesAndTextsWithContinuedLines)
{
    const std::string longLine(TUTOR_MAX_LINE, 'x');
    struct Case {
        const char* what;
        std::string file;
        int result;
        Topics topics;
    };
    const Case cases[] = {
        {"three lines joined, then the next item", "T1\nline a\\\nline b\\\nline c\nT2\ntext 2\n", 0,
         {{"T1", "line a\nline b\nline c"}, {"T2", "text 2"}}},
        {"an empty line is an item of its own", "T1\n\nT2\nt2\n", 0, {{"T1", ""}, {"T2", "t2"}}},
        {"a title without a text at the end is dropped", "T1\nt1\nT2\n", 0, {{"T1", "t1"}}},
        {"carriage returns of the line ends go", "T1\r\nt\\\r\nu\r\n", 0, {{"T1", "t\nu"}}},
        {"a line of the longest length is read", "T1\n" + longLine + "\nT2\nt2\n", 0,
         {{"T1", longLine}, {"T2", "t2"}}},
        {"a longer line is refused, never split", "T1\n" + longLine + "y\nT2\nt2\n", -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mScratch.write("tutor.TXT", c.file);
        EXPECT_EQ(c.result, ReadTutorFile());
        EXPECT_EQ(c.topics, Read());
    }
    std::filesystem::remove(mScratch.path() / "tutor.TXT");
    EXPECT_EQ(-1, ReadTutorFile()) << "no file";
}

// The command opens the window with the titles in the list; choosing a
// topic shows its text, an empty text shows nothing; the command again
// closes it. Without the file nothing appears and nothing is said.
TEST_F(TutorWinTest, TheCommandOpensAndClosesTheWindowAndTopicsShowTheirTexts)
{
    XVT_CONFIG config;
    ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    const std::unique_ptr<void, void (*)(void*)> app(&config, [](void*) { xvt_app_destroy(); });
    EXPECT_EQ(-1, ToggleTutorWin());
    EXPECT_EQ(0, IsTutorWinOpen());
    EXPECT_EQ("", Notes()) << "a missing file makes the command do nothing visible";

    mScratch.write("Tutor.txt", "Erste Schritte\nNetz \\\n\xF6" "ffnen\nLeer\n\n");
    ASSERT_EQ(0, ToggleTutorWin());
    ASSERT_EQ(1, IsTutorWinOpen());
    const WINDOW list = xvt_win_get_ctl(gTutorWin, 10);
    ASSERT_NE(NULL_WIN, list);
    ASSERT_EQ(2, xvt_list_count_all(list));
    char title[64] = {};
    EXPECT_STREQ("Erste Schritte", xvt_list_get_elt(list, 0, title, sizeof title));
    for (int id : {1, 2, 12})
        EXPECT_FALSE(xvt_vobj_is_visible(xvt_win_get_ctl(gTutorWin, id))) << id;

    auto choose = [&](int line) {
        xvt_list_set_sel(list, line, true);
        EVENT ev = MakeEvent(E_CONTROL);
        ev.v.ctl.id = 10;
        xvt_win_dispatch_event(gTutorWin, &ev);
    };
    choose(0);
    const std::string shown = Notes();
    EXPECT_NE(std::string::npos, shown.find("ZOLVEX Tutor")) << shown;
    EXPECT_NE(std::string::npos, shown.find("\xF6" "ffnen")) << shown;
    choose(1);
    EXPECT_EQ("", Notes()) << "an empty text shows no box";

    EXPECT_EQ(0, ToggleTutorWin());
    EXPECT_EQ(0, IsTutorWinOpen());
    EXPECT_TRUE(gTutorTopics.empty());
}

} // namespace
