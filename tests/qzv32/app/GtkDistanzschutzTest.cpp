// The grading dialog on GTK under a virtual X server: the plan window's
// command opens its window; typing reaches the controls and the handler of
// an edit on leaving it; loading a strand and the "Staffelplan" button each
// open a grading-plan window; "Ende" closes the dialog and its plans. A
// screenshot of the dialog is kept.
#include "qzv32/app/DistanzschutzGtk.h"

#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"
#include "qzv32/shell/Optionen.h"
#include "tests/qzv32/app/FormularFoto.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

bool Gezeigt(std::string_view text)
{
    for (const auto& box : forms::ShownBoxes())
        if (box.text.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(GtkDistanzschutz, TheDialogWindowFollowsItsDialog)
{
    ASSERT_TRUE(forms::gtk::Starten()) << "no display";
    forms::ResetBoxes();
    forms::ResetSaveDialogs();
    zlxtest::ScratchDir dir;
    setenv("TMPDIR", dir.path().c_str(), 1);
    Optionen.Arbeitsverzeichnis = dir.path();
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});
    TDistanzschutz schutz(form);
    forms::gtk::THauptfenster haupt(kProgrammTitel, kHauptBreite, kHauptHoehe, HauptMenues(), HauptWerkzeuge());
    TFensterAbgleich abgleich(haupt, form);
    TDistanzschutzFenster fenster(schutz, [&abgleich] { abgleich(); });
    haupt.Befehl = [&](const std::string& b) {
        BefehlAusfuehren(form, b);
        abgleich();
    };
    form.AddWindow();
    abgleich();
    haupt.Befehl("&Schutz|Distanzschutz");
    TVantoril_Dialog* d = schutz.Aktiv();
    ASSERT_NE(d, nullptr);
    forms::gtk::TFormular* dialog = fenster.Fenster(*d);
    ASSERT_NE(dialog, nullptr);
    haupt.Anzeigen();
    EXPECT_TRUE(forms::ShownBoxes().empty());

    // The first edit is line 1's station A; the fourth its installation
    // position, whose handler refuses 1.5.
    ASSERT_TRUE(dialog->Tippen(0, "K\xD6"));
    EXPECT_EQ(d->Ltg[1].StationA.Text, "K\xD6");
    ASSERT_TRUE(dialog->Tippen(3, "1.5"));
    EXPECT_TRUE(Gezeigt("0.99"));
    // What the program sets shows after the next refresh.
    d->Ltg[1].StationA.Text = "K1";
    dialog->Auffrischen();

    // A strand saved and loaded through the dialog's menu: loading draws
    // the plan in a window of its own, and so does "Staffelplan".
    const auto strang = dir / "strang.ssg";
    forms::QueueSaveDialogAnswer(strang);
    dialog->Befehl("Datei|Staffelstrang speichern");
    ASSERT_TRUE(std::filesystem::exists(strang));
    forms::QueueOpenDialogAnswer(strang);
    dialog->Befehl("Datei|Staffelstrang laden");
    fenster.Abgleichen();
    ASSERT_EQ(d->Staffelplaene.size(), 1u);
    EXPECT_NE(fenster.PlanFenster(*d->Staffelplan()), nullptr);
    ASSERT_TRUE(dialog->Druecken("Staffelplan"));
    haupt.Anzeigen();
    ASSERT_EQ(d->Staffelplaene.size(), 2u);
    EXPECT_NE(fenster.PlanFenster(*d->Staffelplan()), nullptr);
    EXPECT_FALSE(dialog->Druecken("Gibt es nicht"));

    EXPECT_TRUE(zlxtest::FormularFoto(*dialog, haupt, "qzv32-grading.png"));

    // "Ende" closes the dialog once its handler has returned.
    const TStaffelplanForm* plan = d->Staffelplan();
    ASSERT_TRUE(dialog->Druecken("Ende"));
    haupt.Anzeigen();
    EXPECT_EQ(schutz.Aktiv(), nullptr);
    EXPECT_EQ(fenster.Fenster(*d), nullptr);
    EXPECT_EQ(fenster.PlanFenster(*plan), nullptr);
    unsetenv("TMPDIR");
    haupt.Schliessen();
}

} // namespace
