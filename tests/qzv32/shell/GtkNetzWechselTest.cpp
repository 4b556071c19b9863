// Opening and importing networks in the shown main window on GTK under a
// virtual X server, as a user does: the file is chosen and every message
// box is a real GTK window, answered by a timer once it is up, while the
// plan's page goes on painting. Each open and import replaces the plan
// windows; nothing may paint or click a window that is gone (the ASan
// build stops at the first use of freed memory).
#include "qzv32/shell/Hauptfenster.h"

#include "platform/forms/Dialogwege.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/TextEditor.h"
#include "platform/forms/gtk/Dialoge.h"
#include "platform/os/IniFile.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/ListePlan.h"
#include "qzv32/shell/Optionen.h"
#include "tests/qzv32/Ieee14Dateien.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;

// Answers every message box shown: No where it offers No (the save
// question), else OK; counts the boxes.
gboolean BoxBeantworten(gpointer daten)
{
    GList* fenster = gtk_window_list_toplevels();
    for (GList* f = fenster; f; f = f->next)
        if (GTK_IS_MESSAGE_DIALOG(f->data) && gtk_widget_get_mapped(GTK_WIDGET(f->data))) {
            GtkDialog* box = GTK_DIALOG(f->data);
            const bool nein = gtk_dialog_get_widget_for_response(box, forms::Res::No) != nullptr;
            gtk_dialog_response(box, nein ? forms::Res::No : forms::Res::OK);
            ++*static_cast<int*>(daten);
            break;
        }
    g_list_free(fenster);
    return G_SOURCE_CONTINUE;
}

TEST(GtkNetzWechsel, OpenAndImportReplaceThePlanWhileBoxesRun)
{
    ASSERT_TRUE(forms::gtk::Starten()) << "no display";
    zlxtest::ScratchDir dir;
    ASSERT_TRUE(zlxtest::Ieee14Schreiben(dir.path()));
    setenv("TMPDIR", dir.path().c_str(), 1);
    GlobalDaten = {};
    IniFileLesen(os::IniFile{}, dir.path());
    GlobalDaten.BibPfad = (dir / "QZVwin.BIB").string();
    TMainForm form({dir.path(), dir.path(), {}, dir.path()});

    forms::gtk::THauptfenster fenster(kProgrammTitel, kHauptBreite, kHauptHoehe, HauptMenues(),
                                      HauptWerkzeuge());
    TFensterAbgleich abgleich(fenster, form);
    fenster.Befehl = [&](const std::string& b) {
        BefehlAusfuehren(form, b);
        abgleich();
    };
    form.AddWindow();
    abgleich();
    forms::gtk::DialogwegeEinrichten();
    int boxen = 0;
    const guint zeitgeber = g_timeout_add(30, BoxBeantworten, &boxen);
    fenster.Anzeigen();

    // The exchange file's types are not all in the library: each import
    // and each open of its saved network shows boxes.
    forms::QueueOpenDialogAnswer(dir / "QZVData.csv");
    fenster.Befehl("&Datei|ZOLVEX importieren");
    ASSERT_EQ(form.NetzDatei, dir / "VonZOLVEX.ees");
    fenster.Befehl("&Datei|&Speichern");
    ASSERT_TRUE(fs::exists(dir / "VonZOLVEX.ees"));
    const int nachErstemImport = boxen;
    EXPECT_GT(nachErstemImport, 0);
    for (int i = 0; i < 10; ++i) {
        forms::QueueOpenDialogAnswer(dir / "VonZOLVEX.ees");
        fenster.Befehl("&Datei|\xD6&" "ffnen...");
        ASSERT_EQ(form.Plaene().size(), 1u);
        EXPECT_EQ(PlanListe.Count() > 0, true);
        fenster.Anzeigen();
        forms::QueueOpenDialogAnswer(dir / "QZVData.csv");
        fenster.Befehl("&Datei|ZOLVEX importieren");
        ASSERT_EQ(form.Plaene().size(), 1u);
        fenster.Anzeigen();
    }
    EXPECT_GT(boxen, nachErstemImport);
    EXPECT_EQ(fenster.Kinder(), 1); // the one plan window's page
    g_source_remove(zeitgeber);
    fenster.Schliessen();
    unsetenv("TMPDIR");
    forms::DialogwegeSetzen({});
    forms::ResetBoxes();
    PlanListe.FreeAllBM();
    GlobalDaten = {};
}

} // namespace
