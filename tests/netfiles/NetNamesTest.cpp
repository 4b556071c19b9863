// Network names and paths: the file of each element type, the check of a
// new name (trimmed in place, too long, bad characters, German letters only
// on request), the ".zlx" a typed name may carry and whether a network
// exists.
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netfiles/NetName.h"
#include "SOURCE/objects/ElementMngr.h"
#include "tests/netfiles/NetFilesFixture.h"

#include <cstring>
#include <string>

namespace {

namespace fs = std::filesystem;

using NetNamesTest = NetFilesFixture;

TEST_F(NetNamesTest, EachTypeHasItsLetterAndExtension)
{
    struct Case {
        uint16_t typ;
        const char* file;
    };
    for (const Case c : {Case{0, "TEST.ZLX"}, Case{1, "KTEST.DBF"}, Case{2, "STEST.DBF"}, Case{12, "GTEST.DBF"},
                         Case{15, "LTEST.DBF"}, Case{76, "GTEST.RLT"}, Case{38, "STEST.CON"}})
        EXPECT_EQ(mDir / c.file, NetFileName(c.typ, "TEST", mDir)) << c.typ;
    // A file whose case differs on disk is found as it is stored.
    std::ofstream(mDir / "knetz2024.dbf") << "x";
    EXPECT_EQ(mDir / "knetz2024.dbf", NetFileName(1, "Netz2024", mDir));
    EXPECT_EQ(mDir / "Netz2024.ZLX", NetFileName(0, "Netz2024", mDir));
}

TEST_F(NetNamesTest, ATypeBeyondTheLastIsAnInternalErrorAndNoPath)
{
    const auto bad = uint16_t(gElementMngr->Count() + 1);
    EXPECT_TRUE(NetFileName(bad, "TEST", mDir).empty());
    EXPECT_NE(std::string::npos, TraceText().find("Typ >= 0 && Typ <= gElementMngr->Count()")) << TraceText();
}

TEST_F(NetNamesTest, NamesAreTrimmedAndCheckedInPlace)
{
    struct Case {
        std::string name;
        int result;
        const char* after; // the name after the check
        const char* message; // a piece of the message, or null for none
    };
    const std::string name31(31, 'N');
    const std::string name32(32, 'N');
    const Case cases[] = {
        {" \tNetz 1\t ", 1, "Netz 1", nullptr},
        {name31, 1, name31.c_str(), nullptr},
        {"  " + name31 + "  ", 1, name31.c_str(), nullptr},
        {name32, 0, name32.c_str(), "31 Zeichen"},
        {"a/b", 0, "a/b", "unzul"},
        {"Netz?", 0, "Netz?", "unzul"},
        {"50%", 0, "50%", "unzul"},
        {"   ", 0, "", nullptr},
    };
    for (const Case& c : cases) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s", c.name.c_str());
        const size_t traceBefore = TraceText().size();
        EXPECT_EQ(c.result, CheckNetName(buf)) << c.name;
        EXPECT_STREQ(c.after, buf) << c.name;
        const std::string trace = TraceText().substr(traceBefore);
        if (c.message)
            EXPECT_NE(std::string::npos, trace.find(c.message)) << c.name << "\n" << trace;
        else
            EXPECT_EQ(std::string::npos, trace.find("MessageDlog")) << c.name << "\n" << trace;
    }
}

TEST_F(NetNamesTest, AGermanLetterIsTakenOnlyByTheThirdButton)
{
    Interactive();
    char name[32] = "Gr\xFCn";
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(0, CheckNetName(name));
    kit::PushScriptedAnswer(2);
    EXPECT_EQ(1, CheckNetName(name));
    const auto asked = kit::TakeQuestionLog();
    ASSERT_FALSE(asked.empty());
    EXPECT_NE(std::string::npos, asked.front().find("Umlaute")) << asked.front();
    // In batch mode the first button answers: refused.
    gBatchMode = 1;
    EXPECT_EQ(0, CheckNetName(name));
}

TEST_F(NetNamesTest, OnlyATrailingZlxIsStripped)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case c : {Case{"X.ZLX", "X"}, Case{"X.zlx", "X"}, Case{"Netz.Zlx", "Netz"}, Case{"zlx", "zlx"},
                         Case{".zlx", ""}, Case{"X.zlxx", "X.zlxx"}, Case{"X.DBF", "X.DBF"}, Case{"ABC", "ABC"}}) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s", c.in);
        EXPECT_STREQ(c.out, StripNetExtension(buf)) << c.in;
    }
}

TEST_F(NetNamesTest, ANetworkExistsByItsMainFile)
{
    EXPECT_EQ(0, NetExists("", mDir));
    EXPECT_EQ(0, NetExists("TEST", mDir));
    std::ofstream(mDir / "TEST.ZLX") << "x";
    EXPECT_EQ(1, NetExists("TEST", mDir));
    EXPECT_EQ(1, AskOverwriteNet("OTHER", mDir));
    Interactive();
    kit::PushScriptedAnswer(1);
    EXPECT_EQ(0, AskOverwriteNet("TEST", mDir));
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(1, AskOverwriteNet("TEST", mDir));
}

} // namespace
