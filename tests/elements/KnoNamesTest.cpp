// Names of nodes: the characters a name may hold, the prompt for the name
// of a new node (upper case, trimmed, unused, asked again on a bad or
// taken name), and a pasted node whose name is taken.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/edit/InputAnchor.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "tests/support/GdalTables.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Question.h"
#include "platform/kit/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class KnoNamesTest : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        XVT_CONFIG config;
        config.taskwin_title = "ZOLVEX";
        ASSERT_TRUE(xvt_app_create(0, nullptr, 0, [](WINDOW, EVENT*) -> long { return 0; }, &config));
    }
    void TearDown() override
    {
        if (mNetz && mNetz->mIsOpen)
            mNetz->CloseNetwork();
        xvt_app_destroy();
        ElementsFixture::TearDown();
    }

    // The next input dialogs get these answers in turn (null: Cancel).
    static void Answer(std::vector<const char*> texts)
    {
        for (const char* text : texts)
            kit::PostToGuiThread([text] {
                const WINDOW win = StrDlogWin();
                if (text)
                    xvt_vobj_set_title(xvt_win_get_ctl(win, STRDLG_EDIT), text);
                EVENT ev = MakeEvent(E_CONTROL);
                ev.v.ctl.id = short(text ? 1 : 2);
                xvt_win_dispatch_event(win, &ev);
            });
    }

    std::string Name(int n)
    {
        char buf[256] = {};
        Kno(n)->GetName(buf);
        std::string s = buf;
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }
};

TEST_F(KnoNamesTest, NameCharacters)
{
    struct Case {
        const char* name;
        int ok;
        const char* listed;
    };
    const Case cases[] = {
        {"AB-1_ 2", 1, ""},
        {"K\xE4#1", 0, "\xE4#"},
        {"K.1", 0, "."},
    };
    for (const Case& c : cases) {
        const size_t before = TraceText().size();
        EXPECT_EQ(c.ok, CKnoArr::CheckNameChars(c.name)) << c.name;
        const std::string trace = TraceText().substr(before);
        if (c.ok)
            EXPECT_EQ(std::string::npos, trace.find("MessageDlog")) << trace;
        else
            EXPECT_NE(std::string::npos, trace.find(std::string("\"") + c.listed + "\"")) << trace;
    }
}

TEST_F(KnoNamesTest, AskNewNameTakesAnUnusedCleanName)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 10, 0)}, {});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* typed; // null: Cancel
        int result;
        const char* name;    // the name taken
        const char* message; // the message shown before the prompt came back
    };
    // A refused answer leads back to the prompt, which no one answers here
    // and so closes as cancelled.
    const Case cases[] = {
        {"  neu 7 ", 0, "NEU 7", nullptr},
        {"a#b", -1, nullptr, "\"#\""},
        {" k1 ", -1, nullptr, "\"K1\" ist bereits vergeben"},
        {"   ", -1, nullptr, nullptr},
        {nullptr, -1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "Cancel");
        char name[256] = {};
        const size_t before = TraceText().size();
        Answer({c.typed});
        EXPECT_EQ(c.result, Knos()->AskNewName(name));
        if (c.name) {
            EXPECT_STREQ(c.name, name);
        }
        if (c.message) {
            EXPECT_NE(std::string::npos, TraceText().find(c.message, before)) << TraceText().substr(before);
        }
    }
}

TEST_F(KnoNamesTest, PastedNodeWithATakenNameGetsTheNextFreeName)
{
    OpenNet('W', {NodeRow("K1", 0, 0), NodeRow("K2", 10, 0)}, {});
    ASSERT_FALSE(HasFatalFailure());
    std::vector<char> buffer(4096);
    ASSERT_EQ(0, Kno(1)->SaveToBuffer(buffer.data(), unsigned(buffer.size())));
    const unsigned size = Knos()->DB()->RecSize();
    auto* copy = dynamic_cast<CKnoObj*>(Knos()->AddObjects(1));
    ASSERT_NE(nullptr, copy);
    ASSERT_EQ(3, copy->ArrNo());
    EXPECT_EQ(0, copy->LoadFromBuffer(buffer.data(), size));
    EXPECT_EQ("K1", Name(1));
    // A free name of its own, by which the node is found.
    const std::string name = Name(3);
    EXPECT_FALSE(name.empty());
    EXPECT_NE("K1", name);
    EXPECT_NE("K2", name);
    EXPECT_EQ(copy, Knos()->FindObjByName(name.c_str()));
    EXPECT_EQ(3, Knos()->RecCount());
}

// A node placed by the user gets the next free name and a record with both
// coordinate pairs; the input anchor moves to it. A position another node
// holds is refused when the user declines.
TEST_F(KnoNamesTest, PlacedNodeGetsItsNameAndRecord)
{
    OpenNet('W', {"('K1', 1000.0, 2000.0, 1000.0, 2000.0, False)"}, {},
            {}, "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); X_SCHEMA N(12,3); Y_SCHEMA N(12,3); KNICK L");
    ASSERT_FALSE(HasFatalFailure());
    auto* kno = dynamic_cast<CKnoObj*>(Knos()->AddObjects(1));
    ASSERT_NE(nullptr, kno);
    CWorldPoint at;
    at.SetWorld(1500.0, 2500.0);
    EXPECT_EQ(0, kno->NewMouseMove(&at));
    EXPECT_EQ("K1000", Name(2)); // the preset name, which no node has yet
    EXPECT_EQ(2, Knos()->RecCount());
    EXPECT_EQ(1, gLastInputPnt.Set);
    EXPECT_EQ(at.IntX(), gLastInputPnt.X);
    // A third node at the place of the second: the user cancels.
    gBatchMode = 0;
    kit::ClearScriptedAnswers();
    kit::PushScriptedAnswer(0);
    auto* third = dynamic_cast<CKnoObj*>(Knos()->AddObjects(1));
    EXPECT_EQ(-1, third->NewMouseMove(&at));
    EXPECT_EQ(2, Knos()->RecCount());
    kit::ClearScriptedAnswers();
    mNetz->CloseNetwork();
    const std::string text = zlxtest::ReadDbfWithDbfread(mDir / "KTEST.DBF");
    EXPECT_NE(std::string::npos, text.find("R K1000|1500.0|2500.0|1500.0|2500.0|False")) << text;
}

} // namespace
