// Names of nodes: the characters a name may hold, the prompt for the name
// of a new node (upper case, trimmed, unused, asked again on a bad or
// taken name), and a pasted node whose name is taken.
#include "tests/elements/ElementsFixture.h"

#include "SOURCE/dialogs/InputTextDlog.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/App.h"
#include "platform/kit/Controls.h"
#include "platform/kit/KitConst.h"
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
                const WINDOW win = InputTextDlogWin();
                if (text)
                    xvt_vobj_set_title(xvt_win_get_ctl(win, INPUTTEXT_EDIT), text);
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

} // namespace
