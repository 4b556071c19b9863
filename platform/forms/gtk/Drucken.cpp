// Print jobs through GtkPrintOperation.
#include "platform/forms/gtk/Drucken.h"

#include "platform/forms/gtk/Vorschau.h"
#include "platform/os/CodePage.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace forms::gtk {
namespace {

void SeitenZaehlen(GtkPrintOperation* op, GtkPrintContext*, gpointer daten)
{
    gtk_print_operation_set_n_pages(op, std::max(1, static_cast<Druckauftrag*>(daten)->Seiten));
}

void SeiteZeichnen(GtkPrintOperation*, GtkPrintContext* kontext, gint seite, gpointer daten)
{
    const auto& auftrag = *static_cast<const Druckauftrag*>(daten);
    if (seite >= auftrag.Seiten)
        return;
    cairo_t* cr = gtk_print_context_get_cairo_context(kontext);
    // The whole page at the job's size, scaled to what the printer gives.
    const double massstab = std::min(gtk_print_context_get_width(kontext) / auftrag.Breite,
                                     gtk_print_context_get_height(kontext) / auftrag.Hoehe);
    cairo_save(cr);
    cairo_scale(cr, massstab, massstab);
    auftrag.Seite(cr, seite);
    cairo_restore(cr);
}

Druckergebnis Ausfuehren(const Druckauftrag& auftrag, GtkPrintOperationAction art,
                         const std::filesystem::path& datei)
{
    Druckauftrag kopie = auftrag;
    GtkPrintOperation* op = gtk_print_operation_new();
    GtkPageSetup* seite = gtk_page_setup_new();
    GtkPaperSize* papier = gtk_paper_size_new_custom("zlx", "zlx", auftrag.Breite,
                                                     auftrag.Hoehe, GTK_UNIT_POINTS);
    gtk_page_setup_set_paper_size_and_default_margins(seite, papier);
    gtk_print_operation_set_default_page_setup(op, seite);
    gtk_print_operation_set_use_full_page(op, TRUE);
    gtk_print_operation_set_job_name(op, os::Cp1252ToUtf8(auftrag.Titel).c_str());
    if (!datei.empty())
        gtk_print_operation_set_export_filename(op, datei.c_str());
    g_signal_connect(op, "begin-print", G_CALLBACK(SeitenZaehlen), &kopie);
    g_signal_connect(op, "draw-page", G_CALLBACK(SeiteZeichnen), &kopie);
    GError* fehler = nullptr;
    const GtkPrintOperationResult ergebnis = gtk_print_operation_run(op, art, nullptr, &fehler);
    g_clear_error(&fehler);
    g_object_unref(op);
    g_object_unref(seite);
    gtk_paper_size_free(papier);
    switch (ergebnis) {
    case GTK_PRINT_OPERATION_RESULT_APPLY:
    case GTK_PRINT_OPERATION_RESULT_IN_PROGRESS:
        return Druckergebnis::Gedruckt;
    case GTK_PRINT_OPERATION_RESULT_CANCEL:
        return Druckergebnis::Abgebrochen;
    case GTK_PRINT_OPERATION_RESULT_ERROR:
        break;
    }
    return Druckergebnis::Fehler;
}

} // namespace

Druckergebnis Drucken(const Druckauftrag& auftrag)
{
    return Ausfuehren(auftrag, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, {});
}

Druckergebnis DruckenInDatei(const Druckauftrag& auftrag, const std::filesystem::path& datei)
{
    if (datei.empty())
        return Druckergebnis::Fehler;
    const Druckergebnis ergebnis = Ausfuehren(auftrag, GTK_PRINT_OPERATION_ACTION_EXPORT, datei);
    // Printed means the file is there.
    std::error_code ec;
    if (ergebnis == Druckergebnis::Gedruckt && !std::filesystem::is_regular_file(datei, ec))
        return Druckergebnis::Fehler;
    return ergebnis;
}

void DruckwegeEinrichten()
{
    DruckerSetzen(Drucken);
    VorschauSetzen([](const Druckauftrag& auftrag) { VorschauOeffnen(auftrag); });
}

} // namespace forms::gtk
