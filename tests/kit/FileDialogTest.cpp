// The kit's file dialogs headless: scripted answers fill the file
// file record, an unattended run without a script counts as cancelled,
// every dialog is logged, and Windows filter strings become patterns.
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kit::ClearFileDialogAnswers();
        kit::TakeFileDialogRequests();
        kit::TakeQuestionLog();
        kit::SetUnattended(true);
    }
};

TEST_F(FileDialogTest, ScriptedAnswersFillTheFileRecord)
{
    FileSpec spec;
    std::snprintf(spec.dirPath, sizeof spec.dirPath, "/data/in");
    std::snprintf(spec.name, sizeof spec.name, "old.csv");
    std::snprintf(spec.type, sizeof spec.type, "csv");
    kit::PushFileDialogAnswer(FL_CHOSEN, {"/data/out/new.csv"});
    EXPECT_EQ(xvt_dm_post_file_save(&spec, "Save"), FL_CHOSEN);
    EXPECT_STREQ(spec.dirPath, "/data/out");
    EXPECT_STREQ(spec.name, "new.csv");

    kit::PushFileDialogAnswer(FL_CHOSEN, {"/data/other"});
    EXPECT_EQ(xvt_dm_post_dir_sel(&spec, "Dir"), FL_CHOSEN);
    EXPECT_STREQ(spec.dirPath, "/data/other");
    EXPECT_STREQ(spec.name, "new.csv");

    const auto requests = kit::TakeFileDialogRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].kind, kit::FileDialogKind::Save);
    EXPECT_EQ(requests[0].dir, "/data/in");
    EXPECT_EQ(requests[0].name, "old.csv");
    EXPECT_EQ(requests[0].filter, "csv");
}

TEST_F(FileDialogTest, FailedAndCancelledLeaveTheFileRecordAndAreLogged)
{
    FileSpec spec;
    std::snprintf(spec.name, sizeof spec.name, "keep.txt");
    kit::PushFileDialogAnswer(FL_FAILED);
    EXPECT_EQ(xvt_dm_post_file_open(&spec, "Open"), FL_FAILED);
    // No script, unattended: nobody can choose, so the dialog is cancelled.
    EXPECT_EQ(xvt_dm_post_file_open(&spec, "Open"), FL_CANCELLED);
    EXPECT_STREQ(spec.name, "keep.txt");
    // A chosen answer without a path is a failure, not a choice.
    kit::PushFileDialogAnswer(FL_CHOSEN);
    EXPECT_EQ(xvt_dm_post_file_open(&spec, "Open"), FL_FAILED);
    EXPECT_EQ(xvt_dm_post_file_open(nullptr, "Open"), FL_FAILED);

    const auto log = kit::TakeQuestionLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].find("==>> FileOpen: \"Open\""), std::string::npos);
    EXPECT_NE(log[0].find("-> 0 (script)"), std::string::npos);
    EXPECT_NE(log[1].find("(unattended, cancelled)"), std::string::npos);
}

TEST_F(FileDialogTest, FiltersFromKitTypesAndWindowsFilterStrings)
{
    const char windows[] = "Tabellen (*.dbf)\0*.dbf;*.DBT\0Alle Dateien\0*.*\0\0";
    const std::string bytes = kit::WindowsFilterBytes(windows);
    EXPECT_EQ(bytes.size(), sizeof windows - 1);
    const auto entries = kit::ParseFileFilter(bytes);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "Tabellen (*.dbf)");
    EXPECT_EQ(entries[0].patterns, (std::vector<std::string>{"*.dbf", "*.DBT"}));
    EXPECT_EQ(entries[1].patterns, (std::vector<std::string>{"*.*"}));

    const struct {
        const char* type;
        std::vector<std::string> patterns;
    } cases[] = {{"csv", {"*.csv"}}, {".txt", {"*.txt"}}, {"*.shp;*.dbf", {"*.shp", "*.dbf"}}, {"", {}}};
    for (const auto& c : cases) {
        const auto parsed = kit::ParseFileFilter(c.type);
        EXPECT_EQ(parsed.empty() ? std::vector<std::string>{} : parsed[0].patterns, c.patterns) << c.type;
    }
}

} // namespace
