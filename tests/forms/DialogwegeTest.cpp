// The standard dialogs' routes: a queued answer comes first, then the route
// a display gives the dialog, then the headless answer (the most cautious
// button, a chooser cancelled); the folder chooser takes the open dialog's
// queued answer, the folder of a file.
#include "platform/forms/Dialogwege.h"

#include "platform/forms/FarbDialog.h"
#include "platform/forms/FontDialog.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

class Dialogwege : public ::testing::Test {
protected:
    void TearDown() override
    {
        forms::DialogwegeSetzen({});
        forms::ResetBoxes();
        forms::ResetColorDialogs();
        forms::ResetSaveDialogs();
        forms::ResetFontDialogs();
    }
};

TEST_F(Dialogwege, AQueuedAnswerComesFirstThenTheRouteThenTheCautiousOne)
{
    using forms::Btn::No;
    using forms::Btn::Yes;
    EXPECT_EQ(forms::ShowMessageBox(forms::BoxKind::Confirmation, Yes | No, "?", 0), forms::Res::No);
    EXPECT_FALSE(forms::ExecuteColorDialog(0x123456));
    EXPECT_FALSE(forms::ExecuteOpenDialog("Text|*.txt", 1, {}));

    std::vector<std::string> gefragt;
    forms::DialogwegeSetzen({[&](forms::BoxKind, uint16_t knoepfe, std::string_view text) {
                                 gefragt.emplace_back(text);
                                 return knoepfe & Yes ? forms::Res::Yes : forms::Res::OK;
                             },
                             [](int32_t start) { return std::optional<int32_t>(start + 1); },
                             [](bool speichern, std::string_view, int index, const std::filesystem::path& v) {
                                 return std::optional<forms::TDateiWahl>({v / (speichern ? "s" : "o"), index});
                             },
                             [](const std::filesystem::path& start) { return std::optional(start / "d"); },
                             [](const forms::TSchriftWahl& start) {
                                 forms::TSchriftWahl s = start;
                                 ++s.Hoehe;
                                 return std::optional(s);
                             }});
    forms::QueueAnswer(forms::Res::No);
    EXPECT_EQ(forms::ShowMessageBox(forms::BoxKind::Confirmation, Yes | No, "erste", 0), forms::Res::No);
    EXPECT_EQ(forms::ShowMessageBox(forms::BoxKind::Confirmation, Yes | No, "zweite", 0), forms::Res::Yes);
    EXPECT_EQ(forms::ShowMessageBox(forms::BoxKind::Information, 0, "dritte", 0), forms::Res::OK);
    EXPECT_EQ(gefragt, (std::vector<std::string>{"zweite", "dritte"}));
    EXPECT_EQ(forms::ShownBoxes().size(), 4u); // every box is recorded

    forms::QueueColorDialogAnswer(7);
    EXPECT_EQ(forms::ExecuteColorDialog(1), 7);
    EXPECT_EQ(forms::ExecuteColorDialog(1), 2);

    EXPECT_EQ(forms::ExecuteSaveDialog("Text|*.txt", 2, "/a")->FileName, "/a/s");
    EXPECT_EQ(forms::ExecuteOpenDialog("Text|*.txt", 1, "/a")->FileName, "/a/o");
    EXPECT_EQ(forms::ExecuteDirectoryDialog("/b"), std::filesystem::path("/b/d"));
    forms::QueueFontDialogAnswer({"Arial", 3});
    EXPECT_EQ(forms::ExecuteFontDialog({"Sans", 10})->Hoehe, 3);
    EXPECT_EQ(forms::ExecuteFontDialog({"Sans", 10})->Hoehe, 11);
}

TEST_F(Dialogwege, TheFolderChooserTakesTheQueuedOpenAnswer)
{
    zlxtest::ScratchDir dir;
    const auto datei = dir.write("x.txt", "x");
    forms::QueueOpenDialogAnswer(datei);
    forms::QueueOpenDialogAnswer(dir.path());
    forms::QueueOpenDialogAnswer({});
    EXPECT_EQ(forms::ExecuteDirectoryDialog("/"), dir.path());
    EXPECT_EQ(forms::ExecuteDirectoryDialog("/"), dir.path());
    EXPECT_FALSE(forms::ExecuteDirectoryDialog("/")); // cancelled
    EXPECT_FALSE(forms::ExecuteDirectoryDialog("/")); // nothing queued, no route
    EXPECT_EQ(forms::LastFileDialog().Vorschlag, "/");
}

} // namespace
