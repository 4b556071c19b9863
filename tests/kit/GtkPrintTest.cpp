// Printing under GTK on a virtual X server: the page setup is GTK's print
// dialog; choosing its file printer makes the record the kit's file
// printer, and a job then gives a PDF of the chosen paper.
#include "platform/kit/Draw.h"
#include "platform/kit/Print.h"
#include "platform/kit/Question.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "tests/support/Oracle.h"
#include "tests/support/ScratchDir.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

int gTicks = 0;

GtkWidget* FindPrintDialog()
{
    GList* tops = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* it = tops; it; it = it->next)
        if (GTK_IS_PRINT_UNIX_DIALOG(it->data) && gtk_widget_get_mapped(GTK_WIDGET(it->data)))
            found = GTK_WIDGET(it->data);
    g_list_free(tops);
    return found;
}

// GTK's file printer; its name is translated.
gboolean TakeFilePrinter(GtkPrinter* printer, gpointer data)
{
    if (!gtk_printer_is_virtual(printer))
        return FALSE;
    *static_cast<std::string*>(data) = gtk_printer_get_name(printer);
    return TRUE;
}

// Answers OK once the dialog has found and selected the file printer.
gboolean Drive(gpointer)
{
    GtkWidget* dialog = FindPrintDialog();
    if (!dialog)
        return G_SOURCE_CONTINUE;
    // A dialog that never selects the file printer is cancelled: the test
    // then fails instead of waiting for ever.
    if (++gTicks > 100) {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return G_SOURCE_REMOVE;
    }
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    if (!printer || !gtk_printer_is_virtual(printer))
        return G_SOURCE_CONTINUE;
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    return G_SOURCE_REMOVE;
}

TEST(GtkPrint, ThePrintDialogsFilePrinterGivesAPdf)
{
    ZLX_REQUIRE_ORACLE("pdfinfo");
    // Only GTK's file printer: no print server is asked.
    setenv("GTK_PRINT_BACKENDS", "file", 1);
    ASSERT_TRUE(kit::UseGtkBackend()) << "no display";
    kit::SetUnattended(false);
    zlxtest::ScratchDir scratch;
    long size = 0;
    PRINT_RCD* rec = xvt_print_create(&size);
    ASSERT_NE(nullptr, rec);
    kit::PrintSetup s;
    ASSERT_TRUE(kit::ReadPrintSetup(rec, size, s));
    // The dialog starts on GTK's file printer.
    std::string filePrinter;
    gtk_enumerate_printers(TakeFilePrinter, &filePrinter, nullptr, TRUE);
    ASSERT_FALSE(filePrinter.empty());
    s.printer = filePrinter;
    s.outputFile = (scratch.path() / "plan.pdf").string();
    s.landscape = true;
    ASSERT_TRUE(kit::WritePrintSetup(rec, size, s));

    g_timeout_add(100, Drive, nullptr);
    ASSERT_TRUE(xvt_dm_post_page_setup(rec, size));
    kit::PrintSetup chosen;
    ASSERT_TRUE(kit::ReadPrintSetup(rec, size, chosen));
    EXPECT_EQ(kFilePrinter, chosen.printer);
    EXPECT_TRUE(chosen.landscape);
    EXPECT_FALSE(chosen.outputFile.empty());

    const WINDOW win = xvt_print_create_win(rec, size, "Plan");
    ASSERT_NE(NULL_WIN, win);
    ASSERT_TRUE(xvt_print_open_page(rec));
    while (const RCT* band = xvt_print_get_next_band())
        xvt_dwin_draw_text(win, band->right / 10, band->bottom / 10, "Plan", -1);
    ASSERT_TRUE(xvt_print_close_page(rec));
    ASSERT_TRUE(xvt_print_close());
    xvt_print_destroy(rec);

    std::string info;
    ASSERT_EQ(0, zlxtest::RunCapture({"pdfinfo", chosen.outputFile}, info));
    EXPECT_NE(std::string::npos, info.find("841.89 x 595.276 pts (A4)")) << info;
    kit::SetUnattended(true);
}

} // namespace
