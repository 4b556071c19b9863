// The standard dialogs on GTK: a message box with the set's buttons, the
// colour chooser starting at its colour, the open dialog with its filters,
// the folder chooser and the font chooser, each shown and answered as a user would (the
// test responds from a timer once the dialog is up).
#include "platform/forms/gtk/Dialoge.h"

#include "platform/forms/Dialogwege.h"
#include "platform/forms/FarbDialog.h"
#include "platform/forms/gtk/Hauptfenster.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <functional>

namespace {

// Once a dialog is shown, `antwort` gets it; it then responds.
void Beantworten(std::function<void(GtkDialog*)> antwort)
{
    auto* auftrag = new std::function<void(GtkDialog*)>(std::move(antwort)); // owned by the timer
    g_timeout_add_full(
        G_PRIORITY_DEFAULT, 20,
        [](gpointer daten) -> gboolean {
            GList* fenster = gtk_window_list_toplevels();
            GtkDialog* dialog = nullptr;
            for (GList* f = fenster; f; f = f->next)
                if (GTK_IS_DIALOG(f->data) && gtk_widget_get_mapped(GTK_WIDGET(f->data)))
                    dialog = GTK_DIALOG(f->data);
            g_list_free(fenster);
            if (!dialog)
                return G_SOURCE_CONTINUE;
            (*static_cast<std::function<void(GtkDialog*)>*>(daten))(dialog);
            return G_SOURCE_REMOVE;
        },
        auftrag, [](gpointer daten) { delete static_cast<std::function<void(GtkDialog*)>*>(daten); });
}

// Accepts the chooser once it has read its folder.
void AnnehmenNachEinerSekunde(GtkDialog* dialog)
{
    g_timeout_add(
        1000,
        [](gpointer d) -> gboolean {
            gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_ACCEPT);
            return G_SOURCE_REMOVE;
        },
        dialog);
}

TEST(GtkDialoge, EachDialogShowsAndGivesTheUsersAnswer)
{
    ASSERT_TRUE(forms::gtk::Starten()) << "no display";
    forms::gtk::DialogwegeEinrichten();

    Beantworten([](GtkDialog* d) { gtk_dialog_response(d, forms::Res::No); });
    EXPECT_EQ(forms::ShowMessageBox(forms::BoxKind::Confirmation, forms::Btn::Yes | forms::Btn::No,
                                    "Speichern? \xC4nderungen", 0),
              forms::Res::No);
    // Closed by its close box: the most cautious button.
    Beantworten([](GtkDialog* d) { gtk_dialog_response(d, GTK_RESPONSE_DELETE_EVENT); });
    EXPECT_EQ(forms::ShowMessageBox(forms::BoxKind::Warning, forms::Btn::OK | forms::Btn::Cancel, "?", 0),
              forms::Res::Cancel);

    // The colour chooser starts at the colour (0x00BBGGRR) and gives the
    // chosen one; cancelled it gives none.
    Beantworten([](GtkDialog* d) {
        GdkRGBA rot{1.0, 0.0, 0.0, 1.0};
        gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(d), &rot);
        gtk_dialog_response(d, GTK_RESPONSE_OK);
    });
    EXPECT_EQ(forms::ExecuteColorDialog(0x00FF0000), 0x0000FF);
    Beantworten([](GtkDialog* d) {
        GdkRGBA start{};
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(d), &start);
        EXPECT_DOUBLE_EQ(start.blue, 1.0);
        EXPECT_DOUBLE_EQ(start.red, 0.0);
        gtk_dialog_response(d, GTK_RESPONSE_CANCEL);
    });
    EXPECT_FALSE(forms::ExecuteColorDialog(0x00FF0000));

    // The open dialog: the file chosen with the second filter.
    zlxtest::ScratchDir dir;
    const auto datei = dir.write("NETZ.TXT", "x");
    Beantworten([datei](GtkDialog* d) {
        auto* chooser = GTK_FILE_CHOOSER(d);
        GSList* filter = gtk_file_chooser_list_filters(chooser);
        EXPECT_EQ(g_slist_length(filter), 2u);
        gtk_file_chooser_set_filter(chooser, GTK_FILE_FILTER(g_slist_nth_data(filter, 1)));
        g_slist_free(filter);
        gtk_file_chooser_set_filename(chooser, datei.c_str());
        AnnehmenNachEinerSekunde(d);
    });
    const auto wahl = forms::ExecuteOpenDialog("Netz (*.EES)|*.EES|Text (*.TXT)|*.TXT", 1, dir.path());
    ASSERT_TRUE(wahl);
    EXPECT_EQ(wahl->FileName, datei);
    EXPECT_EQ(wahl->FilterIndex, 2);

    // The folder chooser starts in the folder and gives it when accepted.
    Beantworten([](GtkDialog* d) {
        AnnehmenNachEinerSekunde(d);
    });
    EXPECT_EQ(forms::ExecuteDirectoryDialog(dir.path()), dir.path());

    // The font chooser starts with the font and gives the chosen one; the
    // colour stays.
    Beantworten([](GtkDialog* d) {
        PangoFontDescription* f = pango_font_description_from_string("Monospace Bold 14");
        gtk_font_chooser_set_font_desc(GTK_FONT_CHOOSER(d), f);
        pango_font_description_free(f);
        gtk_dialog_response(d, GTK_RESPONSE_OK);
    });
    forms::TSchriftWahl start{"Sans", 10, forms::Color(0x0000FF)};
    const auto schrift = forms::ExecuteFontDialog(start);
    ASSERT_TRUE(schrift);
    EXPECT_EQ(schrift->Name, "Monospace");
    EXPECT_EQ(schrift->Hoehe, 14);
    EXPECT_TRUE(schrift->Fett);
    EXPECT_FALSE(schrift->Kursiv);
    EXPECT_EQ(schrift->Farbe, start.Farbe);
    forms::DialogwegeSetzen({});
}

} // namespace
