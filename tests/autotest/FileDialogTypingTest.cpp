// The kit's file dialogs answered as a run answers them: the dialog waits
// as a modal dialog with its name field focused, the typist types the
// queued path into it and OK ends it; a relative name lies in the dialog's
// directory, Right ends the selection of the proposed name so that typed
// text extends it, and Cancel keeps the record. Without queued events the
// scripted answers and the unattended rule answer as before.
#include "SOURCE/autotest/DlgEvents.h"
#include "platform/kit/FileDialogIdle.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Question.h"
#include "tests/autotest/AutoTestFixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace zlxtest;

class FileDialogTyping : public AutoTestFixture {
protected:
    void SetUp() override
    {
        AutoTestFixture::SetUp();
        xvt_vobj_set_attr(NULL_WIN, ATTR_NATIVE_MSG_HOOK, reinterpret_cast<long>(&TypistIdleHook));
        StartStatus();
        gAutoTestRunning = 1;
        kit::ClearFileDialogAnswers();
        (void)kit::TakeFileDialogRequests();
    }
    void TearDown() override
    {
        kit::ClearFileDialogAnswers();
        AutoTestFixture::TearDown();
    }

    static FileSpec Spec(const char* dir, const char* name)
    {
        FileSpec spec;
        std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", dir);
        std::snprintf(spec.name, sizeof spec.name, "%s", name);
        return spec;
    }
    void Queue(const CDlgEvent& event) { mStatus->EventList->Add(event); }
};

struct TypedCase {
    const char* What;
    bool Save;
    const char* StartName;
    std::vector<CDlgEvent> Events;
    int Answer;
    const char* Dir;
    const char* Name;
};

TEST_F(FileDialogTyping, AQueuedPathAndOkAnswerTheOpenAndSaveDialogs)
{
    const std::vector<TypedCase> cases = {
        {"a full path and Return answer the save dialog of a new network", true, "",
         {CDlgEvent(TYPE_CHARS_AND_RETURN, "/tmp/AUTO_TEST/CREATE_WATER")}, FL_CHOSEN, "/tmp/AUTO_TEST",
         "CREATE_WATER"},
        {"a bare name lies in the open dialog's directory", false, "old.txt",
         {CDlgEvent(TYPE_CHARS_AND_RETURN, "messdata.txt")}, FL_CHOSEN, "/data/in", "messdata.txt"},
        {"Right ends the selection: the typed text extends the proposed name", true, "CREATE_GAS",
         {CDlgEvent(TYPE_RIGHT), CDlgEvent(TYPE_CHARS_AND_RETURN, "_K")}, FL_CHOSEN, "/data/in", "CREATE_GAS_K"},
        {"Backspace after Right takes the proposed name's end back", true, "NET.zlx",
         {CDlgEvent(TYPE_RIGHT), CDlgEvent(TYPE_BACKSPACE), CDlgEvent(TYPE_BACKSPACE), CDlgEvent(TYPE_BACKSPACE),
          CDlgEvent(TYPE_BACKSPACE), CDlgEvent(TYPE_CHARS_AND_RETURN, "_2")},
         FL_CHOSEN, "/data/in", "NET_2"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.What);
        for (const CDlgEvent& e : c.Events)
            Queue(e);
        FileSpec spec = Spec("/data/in", c.StartName);
        const int answer = c.Save ? xvt_dm_post_file_save(&spec, "title") : xvt_dm_post_file_open(&spec, "title");
        EXPECT_EQ(answer, c.Answer);
        EXPECT_STREQ(spec.dirPath, c.Dir);
        EXPECT_STREQ(spec.name, c.Name);
        EXPECT_TRUE(mStatus->EventList->IsEmpty()) << "the dialog took every event";
        EXPECT_EQ(kit::ShownFileDialogPanel(), NULL_WIN);
    }
}

// A directory choice starts with its directory in the name field: OK on
// it as it stands chooses that directory, relative or not; a typed
// relative name lies inside it.
TEST_F(FileDialogTyping, TheDirectoryChoiceTakesItsStartDirectoryAsItStands)
{
    const struct {
        const char* Dir;
        std::vector<CDlgEvent> Events;
        const char* Chosen;
    } cases[] = {
        {"/data/in", {CDlgEvent(TYPE_RETURN)}, "/data/in"},
        {"nets/in", {CDlgEvent(TYPE_RETURN)}, "nets/in"},
        {"nets/in", {CDlgEvent(TYPE_CHARS_AND_RETURN, "sub")}, "nets/in/sub"},
        {"/data/in", {CDlgEvent(TYPE_CHARS_AND_RETURN, "/data/out")}, "/data/out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Dir) + " -> " + c.Chosen);
        for (const CDlgEvent& e : c.Events)
            Queue(e);
        FileSpec spec = Spec(c.Dir, "");
        EXPECT_EQ(xvt_dm_post_dir_sel(&spec, "title"), FL_CHOSEN);
        EXPECT_STREQ(spec.dirPath, c.Chosen);
        EXPECT_TRUE(mStatus->EventList->IsEmpty());
    }
}

TEST_F(FileDialogTyping, TheCancelButtonCancelsAndKeepsTheRecord)
{
    Queue(CDlgEvent(TYPE_CHARS, "ignored"));
    Queue(CDlgEvent(TYPE_TAB));
    Queue(CDlgEvent(TYPE_TAB));
    Queue(CDlgEvent(TYPE_SPACE));
    FileSpec spec = Spec("/data/in", "keep.txt");
    EXPECT_EQ(xvt_dm_post_file_open(&spec, "title"), FL_CANCELLED);
    EXPECT_STREQ(spec.name, "keep.txt");
    // Esc presses Cancel from the name field, as in a native dialog.
    Queue(CDlgEvent(TYPE_CHARS, "ignored"));
    Queue(CDlgEvent(TYPE_ESCAPE));
    EXPECT_EQ(xvt_dm_post_file_open(&spec, "title"), FL_CANCELLED);
    EXPECT_STREQ(spec.name, "keep.txt");
    EXPECT_TRUE(mStatus->EventList->IsEmpty());
}

TEST_F(FileDialogTyping, WithoutQueuedEventsTheScriptAndTheUnattendedRuleAnswer)
{
    kit::PushFileDialogAnswer(FL_CHOSEN, {"/scripted/dir/net"});
    FileSpec spec = Spec("/data/in", "");
    EXPECT_EQ(xvt_dm_post_file_save(&spec, "title"), FL_CHOSEN);
    EXPECT_STREQ(spec.dirPath, "/scripted/dir");
    EXPECT_STREQ(spec.name, "net");

    FileSpec unanswered = Spec("/data/in", "start.txt");
    EXPECT_EQ(xvt_dm_post_file_open(&unanswered, "title"), FL_CANCELLED);
    EXPECT_STREQ(unanswered.name, "start.txt");
    EXPECT_EQ(kit::TakeFileDialogRequests().size(), 2u);
}

// With a user's file chooser installed, a test run still answers the
// file dialogs by typing: while typed dialogs are asked for, the kit's own
// dialog waits for the queued path instead of the chooser.
TEST_F(FileDialogTyping, ATestRunTypesIntoTheKitsDialogEvenWithAChooser)
{
    static int chooserCalls = 0;
    chooserCalls = 0;
    kit::SetFileDialogPresenter([](const kit::FileDialogRequest&) {
        ++chooserCalls;
        return kit::FileDialogAnswer{};
    });
    const bool wasUnattended = kit::IsUnattended();
    kit::SetUnattended(false);
    kit::SetTypedFileDialogs(true);
    Queue(CDlgEvent(TYPE_CHARS_AND_RETURN, "/tmp/AUTO_TEST/CREATE_ELT"));
    FileSpec spec = Spec("/data/in", "");
    EXPECT_EQ(xvt_dm_post_file_save(&spec, "title"), FL_CHOSEN);
    EXPECT_STREQ(spec.name, "CREATE_ELT");
    EXPECT_EQ(chooserCalls, 0);
    kit::SetTypedFileDialogs(false);
    FileSpec user = Spec("/data/in", "");
    EXPECT_EQ(xvt_dm_post_file_save(&user, "title"), FL_CANCELLED);
    EXPECT_EQ(chooserCalls, 1) << "outside a test run the user's chooser answers";
    kit::SetUnattended(wasUnattended);
    kit::SetFileDialogPresenter(nullptr);
}

// An open dialog lists its directory's files: a typed directory and OK
// show that directory, Shift+Tab reaches its list from the name field,
// Ctrl+A there selects every file of a dialog for several files, and OK
// (Return) takes them; a dialog for one file takes the line selected.
TEST_F(FileDialogTyping, ATypedDirectoryShowsItsFilesAndTheListAnswers)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zlx_filedlg_list";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "DXF" / "SUB");
    for (const char* name : {"B.DXF", "A.DXF", "C.DXF"})
        std::ofstream(dir / "DXF" / name) << "0\nEOF\n";
    const struct {
        kit::FileDialogKind Kind;
        std::vector<CDlgEvent> Tail;
        std::vector<std::string> Names;
    } cases[] = {
        {kit::FileDialogKind::OpenMulti,
         {CDlgEvent(TYPE_CTRL_KEY, 'A'), CDlgEvent(TYPE_RETURN)},
         {"A.DXF", "B.DXF", "C.DXF"}},
        {kit::FileDialogKind::Open, {CDlgEvent(TYPE_DOWN), CDlgEvent(TYPE_RETURN)}, {"B.DXF"}},
    };
    for (const auto& c : cases) {
        Queue(CDlgEvent(TYPE_CHARS_AND_RETURN, (dir.string() + "\\DXF").c_str()));
        Queue(CDlgEvent(TYPE_SHIFT_TAB));
        if (c.Kind == kit::FileDialogKind::Open)
            Queue(CDlgEvent(TYPE_HOME));
        for (const CDlgEvent& e : c.Tail)
            Queue(e);
        kit::FileDialogRequest request;
        request.kind = c.Kind;
        request.dir = dir.string();
        const kit::FileDialogAnswer answer = kit::PostFileDialog(request);
        std::vector<std::string> expected;
        for (const std::string& name : c.Names)
            expected.push_back((dir / "DXF" / name).string());
        EXPECT_EQ(answer.answer, FL_CHOSEN);
        EXPECT_EQ(answer.paths, expected) << "the subdirectory is not offered as a file";
        EXPECT_TRUE(mStatus->EventList->IsEmpty());
    }
    std::filesystem::remove_all(dir);
}

// An open dialog with the program's panel: the panel sees the start name
// selected, an access letter of the panel presses its button while the
// dialog waits, and a path the program refuses keeps the dialog open.
TEST_F(FileDialogTyping, ThePanelHearsTheSelectionItsLettersAndRefusesAPath)
{
    const RCT rct{0, 0, 100, 200};
    const WINDOW panel = xvt_win_create(WD_MODELESS, &rct, "panel", 0, NULL_WIN, 0, EM_ALL, &Record, 0);
    const RCT button{10, 10, 30, 100};
    ASSERT_NE(xvt_ctl_create(WC_PUSHBUTTON, &button, "~Kopieren", panel, 0, 7), NULL_WIN);
    std::vector<std::string> selections;
    kit::FileDialogExtra extra;
    extra.panel = panel;
    extra.selectionChanged = [&](const std::vector<std::string>& paths) { selections.push_back(paths.front()); };
    extra.mayAccept = [](const std::vector<std::string>& paths) { return paths.front() != "/nets/bad"; };
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogKind::OpenMulti;
    request.dir = "/nets";
    request.name = "NET.zlx";
    request.extra = &extra;

    Queue(CDlgEvent(TYPE_ALT_CHAR, 'K'));
    Queue(CDlgEvent(TYPE_CHARS_AND_RETURN, "bad"));
    Queue(CDlgEvent(TYPE_CHARS_AND_RETURN, "good"));
    sHeard.clear();
    const kit::FileDialogAnswer answer = kit::PostFileDialog(request);
    EXPECT_EQ(answer.answer, FL_CHOSEN);
    EXPECT_EQ(answer.paths, (std::vector<std::string>{"/nets/good"}));
    EXPECT_EQ(selections, (std::vector<std::string>{"/nets/NET.zlx", "/nets/bad", "/nets/good"}));
    bool pressed = false;
    for (const Heard& h : Events("control"))
        pressed = pressed || (h.Win == panel && h.Key == 7);
    EXPECT_TRUE(pressed) << "Alt+K pressed the panel's button";
    xvt_vobj_destroy(panel);
}

} // namespace
