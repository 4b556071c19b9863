// The program's run input: menu lines reach the window in front (the
// grading plan, the grading dialog, the main window), buttons the grading
// dialog, and the file-dialog answers, message-box answers and kept files
// do what the lines say; a line that cannot be done says why.
#include "qzv32/app/Laufeingabe.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "qzv32/app/Distanzschutz.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

namespace {

class QzvLaufeingabe : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalDaten = {};
        Optionen = {};
        Optionen.Arbeitsverzeichnis = dir.path();
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
        forms::ResetShownPreviews();
        PlanListe.FreeAllBM();
        LaufeingabeEintragen(eingabe, form, schutz);
    }
    void TearDown() override
    {
        PlanListe.FreeAllBM();
        GlobalDaten = {};
        Optionen = {};
        forms::ResetBoxes();
        forms::ResetSaveDialogs();
    }
    bool Gezeigt(std::string_view text) const
    {
        for (const auto& box : forms::ShownBoxes())
            if (box.text.find(text) != std::string::npos)
                return true;
        return false;
    }
    zlxtest::ScratchDir dir;
    TMainForm form{{dir.path(), dir.path(), {}, dir.path()}};
    TDistanzschutz schutz{form};
    forms::TLaufeingabe eingabe;
};

TEST_F(QzvLaufeingabe, LinesThatCannotBeDoneSayWhy)
{
    const std::pair<std::string, std::string> faelle[] = {
        {"button Staffelplan", "no grading dialog is open"},
        {"keep " + (dir / "s.txt").string() + " Einstellblatt", "no grading dialog is open"},
        {"keep " + (dir / "s.txt").string() + " Bild", "expected a path and Staffelplan or Einstellblatt"},
        {"menu Datei/Staffelstrang laden", "no window in front has such a menu entry"},
        {"menu Datei", "no window in front has such a menu entry"},
        {"answer maybe", "expected OK, Cancel, Yes or No"},
    };
    for (const auto& [zeile, grund] : faelle)
        EXPECT_EQ(eingabe.Zeile(zeile), grund) << zeile;
    EXPECT_FALSE(std::filesystem::exists(dir / "s.txt"));
}

TEST_F(QzvLaufeingabe, MenusOfTheMainWindowAndAnswers)
{
    ASSERT_TRUE(Optionen.ToolbarSichtbar);
    EXPECT_EQ(eingabe.Zeile("menu vorgaben/TOOLBAR"), "");
    EXPECT_FALSE(Optionen.ToolbarSichtbar);
    EXPECT_EQ(eingabe.Zeile("answer Yes"), "");
    EXPECT_EQ(forms::ShowMessageBox(forms::BoxKind::Confirmation, forms::Btn::Yes | forms::Btn::No, "?", 0),
              forms::Res::Yes);
    // Without a plan window the grading command opens nothing.
    EXPECT_EQ(eingabe.Zeile("menu Schutz/Distanzschutz"), "");
    EXPECT_EQ(schutz.Aktiv(), nullptr);
}

TEST_F(QzvLaufeingabe, TheGradingDialogSavesLoadsCalculatesAndKeepsItsReport)
{
    form.AddWindow();
    ASSERT_EQ(eingabe.Zeile("menu Schutz/Distanzschutz"), "");
    TVantoril_Dialog* d = schutz.Aktiv();
    ASSERT_NE(d, nullptr);
    // A command of the dialog's own menu, its title in UTF-8.
    EXPECT_EQ(eingabe.Zeile("menu Datei/An \xC3\x9C" "bergabedatei anf\xC3\xBC" "gen"), "");
    EXPECT_TRUE(Gezeigt("\xDC" "bergabedatei ex. nicht!"));
    EXPECT_EQ(eingabe.Zeile("keep " + (dir / "plan.pdf").string() + " Staffelplan"), "no grading report was shown");

    // The default strand saved and read back: lines K1-K2-K3-K4.
    const auto strang = dir / "strang.ssg";
    ASSERT_EQ(eingabe.Zeile("save-as " + strang.string()), "");
    ASSERT_EQ(eingabe.Zeile("menu Datei/Staffelstrang speichern"), "");
    ASSERT_TRUE(std::filesystem::exists(strang));
    EXPECT_EQ(zlxtest::ScratchDir::read(strang).substr(0, 10), "Typ=Info0,");
    ASSERT_EQ(eingabe.Zeile("open " + strang.string()), "");
    ASSERT_EQ(eingabe.Zeile("menu Datei/Staffelstrang laden"), "");
    EXPECT_EQ(d->ESSName.Text, strang.string());
    TStaffelplanForm* plan = d->Staffelplan();
    ASSERT_NE(plan, nullptr); // loading draws the plan

    // A one-title menu line goes to the plan in front; a dialog menu line
    // still reaches the dialog behind it.
    const int32_t vorher = plan->PixelProOhm;
    ASSERT_EQ(eingabe.Zeile("menu Z -"), "");
    EXPECT_GT(plan->PixelProOhm, vorher); // fewer ohms per cm
    ASSERT_EQ(eingabe.Zeile("button Staffelplan"), "");
    ASSERT_EQ(d->Staffelplaene.size(), 2u);
    ASSERT_EQ(eingabe.Zeile("menu Ausgeben"), "");
    ASSERT_EQ(eingabe.Zeile("keep " + (dir / "plan.pdf").string() + " Staffelplan"), "");
    EXPECT_EQ(zlxtest::ScratchDir::read(dir / "plan.pdf").substr(0, 5), "%PDF-");
    ASSERT_EQ(eingabe.Zeile("keep " + (dir / "blatt.txt").string() + " einstellblatt"), "");
    const std::string blatt = zlxtest::ScratchDir::read(dir / "blatt.txt");
    EXPECT_EQ(blatt.substr(0, 22), "Station\tStrecke\tR.Typ\t");
    EXPECT_EQ(std::count(blatt.begin(), blatt.end(), '\n'), d->SGEinstellblatt.RowCount);
    EXPECT_NE(blatt.find("\n..\t"), std::string::npos); // the separator row

    // "Ende" closes the dialog; the buttons have no dialog then.
    ASSERT_EQ(eingabe.Zeile("button Ende"), "");
    EXPECT_EQ(schutz.Aktiv(), nullptr);
    EXPECT_EQ(eingabe.Zeile("button Staffelplan"), "no grading dialog is open");
}

} // namespace
