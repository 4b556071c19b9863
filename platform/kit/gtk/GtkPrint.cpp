// Printing under GTK: the page setup is GTK's print dialog (printer, paper
// and orientation), whose choice the record keeps as GTK's own key-file
// serialisation of the print settings and the page setup. GTK's file
// printer becomes the kit's file printer, which writes the PDF itself;
// pages for any other printer are replayed through a GtkPrintOperation.
// Both run on the GUI thread, whichever thread asks; unattended, the page
// setup answers as headless.
#include "platform/kit/gtk/GtkPrint.h"

#include "platform/kit/App.h"
#include "platform/kit/PrintImpl.h"
#include "platform/kit/Question.h"
#include "platform/kit/gtk/GtkDialogs.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <future>
#include <string_view>

namespace kit::detail {
namespace {

// Runs `fn` on the GUI thread and gives its answer; the caller waits.
template <class Fn>
bool OnGuiThread(Fn fn)
{
    if (kit::IsGuiThread())
        return fn();
    std::promise<bool> done;
    std::future<bool> answer = done.get_future();
    kit::PostToGuiThread([&] { done.set_value(fn()); });
    return answer.get();
}

struct KeyFileFree {
    void operator()(GKeyFile* k) const { g_key_file_free(k); }
};
using KeyFilePtr = std::unique_ptr<GKeyFile, KeyFileFree>;

struct Unref {
    void operator()(gpointer p) const { g_object_unref(p); }
};
template <class T>
using GObjPtr = std::unique_ptr<T, Unref>;

KeyFilePtr KeysOf(const std::string& text)
{
    KeyFilePtr keys(g_key_file_new());
    if (!g_key_file_load_from_data(keys.get(), text.data(), text.size(), G_KEY_FILE_NONE, nullptr))
        return nullptr;
    return keys;
}

GtkPrintSettings* SettingsOf(GKeyFile* keys)
{
    GtkPrintSettings* s = gtk_print_settings_new_from_key_file(keys, nullptr, nullptr);
    return s ? s : gtk_print_settings_new();
}

GtkPageSetup* PageSetupOf(GKeyFile* keys)
{
    GtkPageSetup* p = gtk_page_setup_new_from_key_file(keys, nullptr, nullptr);
    return p ? p : gtk_page_setup_new();
}

// The record text of a choice; a text too long for the record keeps only
// what printing needs.
std::string RecordTextOf(GtkPrintSettings* settings, GtkPageSetup* page)
{
    KeyFilePtr keys(g_key_file_new());
    gtk_print_settings_to_key_file(settings, keys.get(), nullptr);
    gtk_page_setup_to_key_file(page, keys.get(), nullptr);
    std::string text = KeyFileText(keys.get());
    if (text.size() < size_t(kPrintRecordSize))
        return text;
    GObjPtr<GtkPrintSettings> small(gtk_print_settings_new());
    for (const char* key : {GTK_PRINT_SETTINGS_PRINTER, GTK_PRINT_SETTINGS_OUTPUT_URI,
                            GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, GTK_PRINT_SETTINGS_RESOLUTION,
                            GTK_PRINT_SETTINGS_N_COPIES, GTK_PRINT_SETTINGS_ORIENTATION})
        if (const char* value = gtk_print_settings_get(settings, key))
            gtk_print_settings_set(small.get(), key, value);
    KeyFilePtr trimmed(g_key_file_new());
    gtk_print_settings_to_key_file(small.get(), trimmed.get(), nullptr);
    gtk_page_setup_to_key_file(page, trimmed.get(), nullptr);
    return KeyFileText(trimmed.get());
}

bool RunPageSetup(std::string& recordText)
{
    const KeyFilePtr keys = KeysOf(recordText);
    if (!keys)
        return false;
    GObjPtr<GtkPrintSettings> settings(SettingsOf(keys.get()));
    GObjPtr<GtkPageSetup> page(PageSetupOf(keys.get()));
    GtkWidget* dialog = gtk_print_unix_dialog_new(nullptr, nullptr);
    GtkPrintUnixDialog* chooser = GTK_PRINT_UNIX_DIALOG(dialog);
    gtk_print_unix_dialog_set_settings(chooser, settings.get());
    gtk_print_unix_dialog_set_page_setup(chooser, page.get());
    gtk_print_unix_dialog_set_embed_page_setup(chooser, TRUE);
    const bool ok = kit::detail::RunCountedDialog(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (ok) {
        GObjPtr<GtkPrintSettings> chosen(gtk_print_unix_dialog_get_settings(chooser));
        GtkPageSetup* chosenPage = gtk_print_unix_dialog_get_page_setup(chooser);
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(chooser);
        // GTK's file printer (its name is translated) is the kit's one.
        const bool file = printer && gtk_printer_is_virtual(printer);
        gtk_print_settings_set_printer(chosen.get(), file ? kFilePrinter
                                                          : printer ? gtk_printer_get_name(printer) : "");
        gtk_print_settings_set(chosen.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
        if (gtk_print_settings_get_resolution(chosen.get()) <= 0)
            gtk_print_settings_set_resolution(chosen.get(), 300);
        else
            gtk_print_settings_set_resolution(chosen.get(), gtk_print_settings_get_resolution(chosen.get()));
        recordText = RecordTextOf(chosen.get(), chosenPage);
    }
    gtk_widget_destroy(dialog);
    return ok;
}

struct PagesToDraw {
    const std::vector<cairo_surface_t*>* pages;
    long width;
    long height;
};

void DrawPage(GtkPrintOperation*, GtkPrintContext* context, gint pageNo, gpointer data)
{
    const auto* job = static_cast<const PagesToDraw*>(data);
    if (pageNo < 0 || size_t(pageNo) >= job->pages->size())
        return;
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    cairo_scale(cr, gtk_print_context_get_width(context) / double(job->width),
                gtk_print_context_get_height(context) / double(job->height));
    cairo_set_source_surface(cr, (*job->pages)[size_t(pageNo)], 0, 0);
    cairo_paint(cr);
}

bool RunPrintOperation(const std::string& recordText, const std::string& title,
                       const std::vector<cairo_surface_t*>& pages, const PrintSetup& setup)
{
    const KeyFilePtr keys = KeysOf(recordText);
    if (!keys)
        return false;
    GObjPtr<GtkPrintSettings> settings(SettingsOf(keys.get()));
    GObjPtr<GtkPageSetup> page(PageSetupOf(keys.get()));
    GObjPtr<GtkPrintOperation> op(gtk_print_operation_new());
    PagesToDraw job{&pages, 0, 0};
    PageDots(setup, job.width, job.height);
    gtk_print_operation_set_print_settings(op.get(), settings.get());
    gtk_print_operation_set_default_page_setup(op.get(), page.get());
    gtk_print_operation_set_job_name(op.get(), title.c_str());
    gtk_print_operation_set_n_pages(op.get(), int(pages.size()));
    gtk_print_operation_set_use_full_page(op.get(), TRUE);
    g_signal_connect(op.get(), "draw-page", G_CALLBACK(DrawPage), &job);
    GError* error = nullptr;
    const GtkPrintOperationResult result =
        gtk_print_operation_run(op.get(), GTK_PRINT_OPERATION_ACTION_PRINT, nullptr, &error);
    if (error)
        g_error_free(error);
    return result == GTK_PRINT_OPERATION_RESULT_APPLY;
}

class GtkPrinting : public PrintBackend {
public:
    bool PageSetup(std::string& recordText) override
    {
        // No user to answer a dialog: the headless rule holds.
        if (kit::IsUnattended())
            return PrintBackend::PageSetup(recordText);
        return OnGuiThread([&] { return RunPageSetup(recordText); });
    }
    bool PrintPages(const std::string& recordText, const std::string& title,
                    const std::vector<cairo_surface_t*>& pages, const PrintSetup& setup) override
    {
        if (pages.empty())
            return true;
        return OnGuiThread([&] { return RunPrintOperation(recordText, title, pages, setup); });
    }
};

} // namespace

void InstallGtkPrinting() { InstallPrintBackend(std::make_unique<GtkPrinting>()); }

} // namespace kit::detail
