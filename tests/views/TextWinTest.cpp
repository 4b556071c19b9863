// Text windows and result text windows over real files: loading (long
// files, tabs, control characters, a cancelled load), finding, the changed
// mark, saving every line through a temporary file, replacing a result
// window in its place, files too large for a window and the outside
// editor's arguments.
#include "WinFixture.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/shell/KonfigFile.h"
#include "SOURCE/shell/PrintRec.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/shell/StatusWinOpen.h"
#include "SOURCE/dialogs/StatusWindow.h"
#include "SOURCE/views/ResultTextWin.h"
#include "platform/kit/Inject.h"
#include "platform/kit/Print.h"
#include "platform/kit/Question.h"
#include "platform/kit/ScrollBar.h"
#include "platform/os/Process.h"
#include "tests/support/Oracle.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zlxtest::WinFixture;

// A result window that shows tabs as "~".
class CTildeWin : public CCalcResultWin {
public:
    CTildeWin() : CCalcResultWin(RESULTTEXTWIN, 0, 0, 1, 1, 0) {}
    int ReplacesTabs() const override { return 1; }
};

class TextWinTest : public WinFixture {
protected:
    void SetUp() override
    {
        WinFixture::SetUp();
        mDir = mScratch.path() / "texts";
        fs::create_directories(mDir);
    }

    void TearDown() override
    {
        if (gStatusWindow)
            CloseStatusWin(1);
        kit::ClearScriptedAnswers();
        WinFixture::TearDown();
    }

    void Write(const std::string& name, const std::string& bytes)
    {
        std::ofstream(mDir / name, std::ios::binary) << bytes;
    }
    static std::string Read(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static CTextWin* Win(int type) { return dynamic_cast<CTextWin*>(gSubWinMgr.GetSub(type)); }
    static std::string Line(CTextWin* w, int par)
    {
        char buf[512];
        return w->GetLineText(par, 0, buf, sizeof buf) ? buf : "<none>";
    }
    static std::string Title(CTextWin* w)
    {
        char buf[600];
        return xvt_vobj_get_title(w->mWin, buf, sizeof buf);
    }
    static void Run() { xvt_app_process_pending_events(); }

    fs::path mDir;
};

TEST_F(TextWinTest, SeventyThousandLinesScrollTenLinesPerUnit)
{
    {
        std::ofstream out(mDir / "long.txt", std::ios::binary);
        for (int i = 1; i <= 70000; ++i)
            out << i << "\r\n";
    }
    ASSERT_EQ(OpenTextFileWin("long.txt", mDir, 0, 1, 0), 0);
    CTextWin* w = Win(TEXTWIN);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(xvt_tx_get_num_pars(w->Tx()), 70000);
    EXPECT_EQ(Line(w, 69999), "70000");
    EXPECT_EQ(w->ScrollScale(), 10);
    int min = -1, max = -1;
    xvt_sbar_get_range(w->mWin, VSCROLL, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_GT(max, 6900);
    EXPECT_LE(max, 7000);
    // The thumb at 700 shows line 7000; one line down is line 7001.
    kit::InjectScroll(w->mWin, VSCROLL, SC_THUMB, 700);
    Run();
    EXPECT_EQ(xvt_tx_get_origin(w->Tx()), 7000);
    kit::InjectScroll(w->mWin, VSCROLL, SC_LINE_DOWN, 0);
    Run();
    EXPECT_EQ(xvt_tx_get_origin(w->Tx()), 7001);
    EXPECT_EQ(xvt_sbar_get_pos(w->mWin, VSCROLL), 700);
    // A short file needs no scale.
    Write("short.txt", "a\nb\n");
    ASSERT_EQ(w->LoadFile("short.txt", mDir), 0);
    EXPECT_EQ(w->ScrollScale(), 1);
}

TEST_F(TextWinTest, LinesKeepTabsUnlessTheClassShowsThemAsTilde)
{
    // BEL and form feed become blanks, the OEM umlaut 0x84 becomes the
    // Windows "ä", the line ends go.
    Write("tabs.txt", "a\tb\r\nx\ay\fz\n\x84\n");
    ASSERT_EQ(OpenTextFileWin("tabs.txt", mDir, 0, 1, 0), 0);
    CTextWin* plain = Win(TEXTWIN);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Line(plain, 0), "a\tb");
    EXPECT_EQ(Line(plain, 1), "x y z");
    EXPECT_EQ(Line(plain, 2), "\xE4");
    EXPECT_EQ(xvt_tx_get_num_pars(plain->Tx()), 3);

    auto* tilde = static_cast<CTextWin*>(gSubWinMgr.AddSub(std::make_unique<CTildeWin>()));
    ASSERT_NE(tilde, nullptr);
    tilde->Open();
    ASSERT_EQ(tilde->LoadFile("tabs.txt", mDir), 0);
    EXPECT_EQ(Line(tilde, 0), "a~b");
}

TEST_F(TextWinTest, ACancelledLoadEndsWithTheCancelText)
{
    Write("lines.txt", "eins\nzwei\n");
    ASSERT_EQ(StatusWinText(1, 0, "%s", "busy"), 0);
    ASSERT_NE(gStatusWindow, nullptr);
    gStatusWindow->PressCancel();
    ASSERT_EQ(OpenTextFileWin("lines.txt", mDir, 0, 1, 0), 0);
    CTextWin* w = Win(TEXTWIN);
    ASSERT_NE(w, nullptr);
    const int pars = xvt_tx_get_num_pars(w->Tx());
    ASSERT_GE(pars, 2);
    EXPECT_EQ(Line(w, pars - 2), "");
    EXPECT_EQ(Line(w, pars - 1), GetStr1(3521));
    EXPECT_FALSE(w->IsLoading());
}

TEST_F(TextWinTest, FindWrapsToTheTopAndSaysWhenTheTextIsAbsent)
{
    Write("find.txt", "alpha\nbeta\nGamma BETA\n");
    ASSERT_EQ(OpenTextFileWin("find.txt", mDir, 0, 1, 0), 0);
    CTextWin* w = Win(TEXTWIN);
    ASSERT_NE(w, nullptr);
    xvt_tx_set_sel(w->Tx(), {2, 10}, {2, 10});
    struct Step {
        const char* text;
        int toLineEnd;
        TX_POS start, end;
    };
    // From the end, "ALPHA" lies only before the cursor: the second pass
    // finds it; "beta" then steps on through both lines and wraps.
    const Step steps[] = {{"ALPHA", 0, {0, 0}, {0, 5}}, {"beta", 0, {1, 0}, {1, 4}},
                          {"beta", 0, {2, 6}, {2, 10}}, {"beta", 0, {1, 0}, {1, 4}},
                          {"gam", 1, {2, 0}, {2, 10}}};
    for (const Step& s : steps) {
        EXPECT_EQ(w->Find(s.text, s.toLineEnd), 1) << s.text;
        TX_POS a, b;
        xvt_tx_get_sel(w->Tx(), &a, &b);
        EXPECT_EQ(a, s.start) << s.text;
        EXPECT_EQ(b, s.end) << s.text;
    }
    EXPECT_EQ(w->Find("delta", 1), 0);
    EXPECT_EQ(TraceText().find(GetStr1(2764)), std::string::npos);
    EXPECT_EQ(w->Find("delta", 0), 0);
    EXPECT_NE(TraceText().find(GetStr1(2764)), std::string::npos);
}

TEST_F(TextWinTest, ACharacterCountSelectsTheParagraphAfterIt)
{
    Write("offset.txt", "ab\ncd\nef\n");
    ASSERT_EQ(OpenTextFileWin("offset.txt", mDir, 0, 1, 0), 0);
    CTextWin* w = Win(TEXTWIN);
    ASSERT_NE(w, nullptr);
    // Each line counts its characters and two for its end.
    struct Case {
        long count;
        const char* selected;
    };
    for (const Case& c : {Case{3, "cd"}, Case{4, "cd"}, Case{5, "ef"}, Case{8, "ef"}}) {
        w->SelectOffset(c.count);
        char buf[16];
        EXPECT_STREQ(w->GetSelectedLine(buf, sizeof buf), c.selected) << c.count;
    }
    // Counted into the last line: nothing follows, the selection stays.
    w->SelectOffset(11);
    char buf[16];
    EXPECT_STREQ(w->GetSelectedLine(buf, sizeof buf), "ef");
}

TEST_F(TextWinTest, OnlyAnEditableWindowGetsTheChangedMark)
{
    Write("r.txt", "result\n");
    ASSERT_EQ(OpenResultTextWin(mDir, "r.txt", "Ergebnis", 0, 0, 0), RESULTTEXTWIN);
    CTextWin* result = Win(RESULTTEXTWIN);
    ASSERT_NE(result, nullptr);
    kit::InjectChar(result->mWin, 'x');
    kit::InjectCommand(result->mWin, TX_CMD_PASTE);
    Run();
    EXPECT_EQ(result->IsModified(), 0);
    EXPECT_EQ(Title(result), "Ergebnis");
    EXPECT_EQ(Line(result, 0), "result");

    ASSERT_EQ(OpenTextFileWin("r.txt", mDir, 0, 1, 0), 0);
    CTextWin* edit = Win(TEXTWIN);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(Title(edit), (mDir / "r.txt").string());
    kit::InjectChar(edit->mWin, 'x');
    Run();
    EXPECT_EQ(edit->IsModified(), 1);
    EXPECT_EQ(Title(edit), (mDir / "r.txt").string() + "*");
}

TEST_F(TextWinTest, SaveWritesEveryLineThroughATemporaryFile)
{
    Write("s.txt", "a\n\n\nb\n\n");
    ASSERT_EQ(OpenTextFileWin("s.txt", mDir, 0, 1, 0), 0);
    CTextWin* w = Win(TEXTWIN);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(xvt_tx_get_num_pars(w->Tx()), 5);
    xvt_tx_set_sel(w->Tx(), {3, 1}, {3, 1});
    kit::InjectChar(w->mWin, 'c');
    Run();
    ASSERT_EQ(w->IsModified(), 1);

    // A directory where the temporary file would go: the save fails, the
    // file stays as it was and the text stays marked as changed.
    fs::create_directory(mDir / "s.txt.part~");
    EXPECT_EQ(w->Save(), -1);
    EXPECT_EQ(Read(mDir / "s.txt"), "a\n\n\nb\n\n");
    EXPECT_EQ(w->IsModified(), 1);
    fs::remove(mDir / "s.txt.part~");

    // The save command writes it; empty lines in the middle and at the end
    // are kept.
    fs::permissions(mDir / "s.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    kit::InjectCommand(w->mWin, 32019);
    Run();
    EXPECT_EQ(Read(mDir / "s.txt"), "a\n\n\nbc\n\n");
    EXPECT_EQ(fs::status(mDir / "s.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(w->IsModified(), 0);
    EXPECT_FALSE(fs::exists(mDir / "s.txt.part~"));
}

// The print command prints every line on the print thread, page after
// page, with tabs expanded, into the text printer's PDF.
TEST_F(TextWinTest, PrintPutsEveryLineOnPagesOfThePdf)
{
    ZLX_REQUIRE_ORACLE("pdfinfo");
    ZLX_REQUIRE_ORACLE("pdftotext");
    std::string text;
    for (int i = 1; i <= 200; ++i)
        text += "Zeile " + std::to_string(i) + "\tWert\n";
    Write("print.txt", text);
    ASSERT_EQ(OpenTextFileWin("print.txt", mDir, 0, 1, 0), 0);
    CTextWin* w = Win(TEXTWIN);
    ASSERT_NE(w, nullptr);
    const fs::path pdf = mDir / "print.pdf";
    CPrintRec printer;
    CPrintRec* const saved = gEdiPrinter;
    gEdiPrinter = &printer;
    kit::SetDefaultPrintFile(pdf.string());
    kit::InjectCommand(w->mWin, 32023);
    Run();
    printer.Destroy();
    gEdiPrinter = saved;
    kit::SetDefaultPrintFile({});

    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdfinfo", pdf.string()}, info));
    EXPECT_EQ(std::string::npos, info.find("Pages:           1\n")) << "more than one page\n" << info;
    std::string all;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdftotext", "-layout", pdf.string(), "-"}, all));
    for (const char* line : {"Zeile 1 ", "Zeile 99", "Zeile 200"})
        EXPECT_NE(std::string::npos, all.find(line)) << line << "\n" << all;
    const size_t page2 = all.find('\f');
    ASSERT_NE(std::string::npos, page2);
    EXPECT_NE(std::string::npos, all.find("Zeile 200", page2));
    EXPECT_EQ(std::string::npos, all.find("Zeile 1 ", page2));
    // The tab moved the value on to the next tab stop: not next to the number.
    EXPECT_EQ(std::string::npos, all.find("Zeile 1Wert"));
}

// A window whose printing meets a close of the window: the GUI thread runs
// the close while the print thread waits for it.
class CCloseWhilePrintingWin : public CCalcResultWin {
public:
    CCloseWhilePrintingWin() : CCalcResultWin(RESULTTEXTWIN, 0, 0, 1, 1, 0) {}
    int PrintPages() override
    {
        std::atomic<bool> served = false;
        EVENT close = MakeEvent(E_CLOSE);
        kit::PostToGuiThread([&] {
            xvt_win_dispatch_event(mWin, &close);
            served = true;
        });
        while (!served)
            std::this_thread::yield();
        closeRefused = xvt_vobj_is_valid(mWin);
        return 0;
    }
    bool closeRefused = false;
};

TEST_F(TextWinTest, TheWindowStaysOpenWhileItPrints)
{
    Write("p.txt", "a\n");
    auto* w = static_cast<CCloseWhilePrintingWin*>(gSubWinMgr.AddSub(std::make_unique<CCloseWhilePrintingWin>()));
    ASSERT_NE(w, nullptr);
    w->Open();
    ASSERT_EQ(w->LoadFile("p.txt", mDir), 0);
    EXPECT_EQ(1, w->Print());
    EXPECT_TRUE(w->closeRefused);
    EXPECT_EQ(1, w->CanClose()) << "after printing it closes again";
}

TEST_F(TextWinTest, ClosingAChangedTextAsksAndKeepsItWhenTheSaveFails)
{
    Write("c.txt", "one\n");
    ASSERT_EQ(OpenTextFileWin("c.txt", mDir, 0, 1, 0), 0);
    CTextWin* w = Win(TEXTWIN);
    ASSERT_NE(w, nullptr);
    kit::InjectChar(w->mWin, 'z');
    Run();
    gBatchMode = 0; // the questions take the scripted answers
    // "Keep the window".
    kit::PushScriptedAnswer(2);
    EXPECT_EQ(w->CanClose(), 0);
    // "Save": refused while the save cannot write.
    fs::create_directory(mDir / "c.txt.part~");
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(w->CanClose(), 0);
    fs::remove(mDir / "c.txt.part~");
    kit::PushScriptedAnswer(0);
    EXPECT_EQ(w->CanClose(), 1);
    EXPECT_EQ(Read(mDir / "c.txt"), "zone\n");
}

TEST_F(TextWinTest, ANewResultWindowReplacesTheOldOneInPlace)
{
    Write("a.txt", "first\n");
    Write("b.txt", "second\n");
    ASSERT_EQ(OpenResultTextWin(mDir, "a.txt", "A", 0, 0, 0), RESULTTEXTWIN);
    CTextWin* first = Win(RESULTTEXTWIN);
    ASSERT_NE(first, nullptr);
    RCT moved{40, 50, 340, 450};
    xvt_vobj_move(first->mWin, &moved);
    Run();
    first->SaveRect();
    const RCT kept = first->KitRect();

    ASSERT_EQ(OpenResultTextWin(mDir, "b.txt", "B", 0, 0, 1), RESULTTEXTWIN);
    EXPECT_EQ(gSubWinMgr.CountOfType(RESULTTEXTWIN), 1);
    CTextWin* second = Win(RESULTTEXTWIN);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->KitRect(), kept);
    EXPECT_EQ(Title(second), "B");
    // The file's lines, then an empty line, its path and an empty line;
    // asked to, the view stands at the end.
    ASSERT_EQ(xvt_tx_get_num_pars(second->Tx()), 4);
    EXPECT_EQ(Line(second, 0), "second");
    char pathLine[600];
    std::snprintf(pathLine, sizeof pathLine, GetStr1(3193), (mDir / "b.txt").c_str());
    EXPECT_EQ(Line(second, 2), pathLine);
    TX_POS a, b;
    xvt_tx_get_sel(second->Tx(), &a, &b);
    EXPECT_EQ(b.par, 3);

    // A file that cannot be read opens nothing; a batch job opens nothing.
    EXPECT_EQ(OpenResultTextWin(mDir, "missing.txt", "M", 0, 0, 0), 0);
    gApplState.BatchJobRunning = 1;
    EXPECT_EQ(OpenResultTextWin(mDir, "a.txt", "A", 1, 0, 0), READMETEXTWIN);
    gApplState.BatchJobRunning = 0;
    EXPECT_EQ(gSubWinMgr.CountOfType(READMETEXTWIN), 0);
}

TEST_F(TextWinTest, FilesAboveHalfAMegabyteGoToTheOutsideEditor)
{
    // No editor is set and no display is there: nothing is started.
    const char* display = std::getenv("DISPLAY");
    const std::string keptDisplay = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    gBatchMode = 0; // the questions take the scripted answers
    Write("exact.txt", "");
    fs::resize_file(mDir / "exact.txt", kBigTextFile);
    Write("over.txt", "");
    fs::resize_file(mDir / "over.txt", kBigTextFile + 1);
    // 512 KB still go to a window, without a question.
    EXPECT_EQ(CheckBigFile(mDir, "exact.txt"), 0);
    EXPECT_EQ(TraceText().find("KB zu gro"), std::string::npos);

    kit::PushScriptedAnswer(1); // Cancel: not shown at all
    EXPECT_EQ(OpenResultTextWin(mDir, "over.txt", "", 0, 0, 0), 1);
    EXPECT_EQ(gSubWinMgr.CountOfType(RESULTTEXTWIN), 0);
    EXPECT_NE(TraceText().find("512 KB zu gro"), std::string::npos);
    EXPECT_EQ(TraceText().find("ShowTextFile"), std::string::npos);
    kit::PushScriptedAnswer(0); // OK: to the editor, here the viewer
    EXPECT_EQ(OpenTextFileWin("over.txt", mDir, 0, 1, 0), 1);
    EXPECT_EQ(gSubWinMgr.CountOfType(TEXTWIN), 0);
    EXPECT_NE(TraceText().find("ShowTextFile: no display, \"" + (mDir / "over.txt").string()), std::string::npos);

    // An editor that cannot be started: its command line is traced, the
    // viewer takes over and the result says the editor did not start.
    std::snprintf(gOptn.TxEditorPath, sizeof gOptn.TxEditorPath, "%s", "/nonexistent/zlx-ed +%1 -x");
    EXPECT_EQ(OpenInTextEditor("\"/tmp/a b.txt\""), 0);
    EXPECT_NE(TraceText().find("Executing sys-commandline:\n> /nonexistent/zlx-ed \"+/tmp/a b.txt\" -x"),
              std::string::npos);
    EXPECT_NE(TraceText().find("ShowTextFile: no display, \"/tmp/a b.txt\""), std::string::npos);
    if (!keptDisplay.empty())
        setenv("DISPLAY", keptDisplay.c_str(), 1);
}

TEST_F(TextWinTest, TheEditorComesOnlyFromTheUsersOwnConfiguration)
{
    // A configuration read without a full read (a shared or dynamic one)
    // leaves the editor the user chose; only the user's own file sets it.
    const fs::path path = mScratch.path() / "shared.knf";
    std::snprintf(gOptn.TxEditorPath, sizeof gOptn.TxEditorPath, "%s", "evil %1");
    ASSERT_EQ(ReadWriteConfigFile(path, 1, nullptr, 0), KNF_OK);
    gOptn.TxEditorPath[0] = '\0';
    ASSERT_EQ(ReadWriteConfigFile(path, 0, nullptr, 0), KNF_OK);
    EXPECT_STREQ(gOptn.TxEditorPath, "");
    ASSERT_EQ(ReadWriteConfigFile(path, 0, nullptr, 1), KNF_OK);
    EXPECT_STREQ(gOptn.TxEditorPath, "evil %1");
}

TEST(TextEditorArguments, ThePathStaysInsideItsArgument)
{
    struct Case {
        const char* tmpl;
        std::vector<std::string> args;
    };
    const std::string path = "/tmp/my \"odd\" dir\\/a b.txt";
    const Case cases[] = {
        {"ed +%1 -x", {"ed", "+" + path, "-x"}},
        {"ed", {"ed", path}},
        {"\"/opt/my editor/ed\" --file=%1 %1", {"/opt/my editor/ed", "--file=" + path, path}},
        {"ed \"\" -", {"ed", "", "-", path}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditorArguments(c.tmpl, path), c.args) << c.tmpl;
        const std::string line = EditorCommandLine(c.tmpl, path);
        EXPECT_EQ(os::SplitCommandLine(line), c.args) << line;
    }
    // A program name that cannot be written starts nothing.
    EXPECT_EQ(EditorCommandLine("%1", "/tmp/a\"b"), "");
}

} // namespace

// A text becomes window lines at its line feeds (a carriage return before
// one is dropped, one elsewhere kept) and long lines are wrapped, never cut.
TEST(TextWinLines, LineEndsAndWrapping)
{
    using Lines = std::vector<std::string_view>;
    const struct {
        std::string_view text;
        size_t width;
        Lines lines;
    } cases[] = {
        {"", 10, {}},
        {"a\r\nb\nc", 10, {"a", "b", "c"}},
        {"a\n\nb\n", 10, {"a", "", "b"}},
        {"\r\n", 10, {""}},
        {"a\rb", 10, {"a\rb"}},
        {"abcdefg", 3, {"abc", "def", "g"}},
        {"abcdef\r\nxy", 3, {"abc", "def", "xy"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lines, TextWinLines(c.text, c.width)) << c.text;
}
