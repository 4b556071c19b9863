// The kit's file dialogs as GtkFileChooserDialog: open, save (with the
// overwrite confirmation left to the program), directory choice and the
// native open dialog with Windows filter strings turned into GtkFileFilter
// patterns, with multiple selection. Paths and titles cross as
// Windows-1252 and become UTF-8 only here.
#include "platform/kit/gtk/GtkFileDialogs.h"

#include "platform/kit/Cp1252.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/gtk/GtkDialogs.h"

#include <gtk/gtk.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace {

using kit::FileDialogAnswer;
using kit::FileDialogKind;
using kit::FileDialogRequest;
using kit::detail::Cp1252ToUtf8;
using kit::detail::Utf8ToCp1252;

GtkFileChooserAction ActionOf(FileDialogKind kind)
{
    switch (kind) {
    case FileDialogKind::Save: return GTK_FILE_CHOOSER_ACTION_SAVE;
    case FileDialogKind::Dir: return GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    default: return GTK_FILE_CHOOSER_ACTION_OPEN;
    }
}

void AddFilters(GtkFileChooser* chooser, const std::string& filter)
{
    const auto entries = kit::ParseFileFilter(filter);
    for (const auto& entry : entries) {
        GtkFileFilter* f = gtk_file_filter_new();
        gtk_file_filter_set_name(f, Cp1252ToUtf8(entry.name).c_str());
        for (const auto& pattern : entry.patterns) {
            // GTK globs are case-sensitive; Windows patterns are not.
            std::string folded;
            for (char c : pattern) {
                const unsigned char u = static_cast<unsigned char>(c);
                if (std::isalpha(u)) {
                    folded += '[';
                    folded += static_cast<char>(std::tolower(u));
                    folded += static_cast<char>(std::toupper(u));
                    folded += ']';
                } else {
                    folded += c;
                }
            }
            gtk_file_filter_add_pattern(f, Cp1252ToUtf8(folded).c_str());
        }
        gtk_file_chooser_add_filter(chooser, f);
    }
}

std::string TakePath(gchar* utf8)
{
    std::string out = utf8 ? Utf8ToCp1252(utf8) : std::string();
    g_free(utf8);
    return out;
}

GtkWidget* (*sPanelOf)(WINDOW) = nullptr;
// The choosers shown, the innermost last (EndFileDialog closes it).
std::vector<GtkWidget*> sShownChoosers;

std::vector<std::string> SelectedPaths(GtkFileChooser* chooser)
{
    std::vector<std::string> paths;
    GSList* files = gtk_file_chooser_get_filenames(chooser);
    for (GSList* it = files; it; it = it->next)
        paths.push_back(TakePath(static_cast<gchar*>(it->data)));
    g_slist_free(files);
    return paths;
}

void OnChooserSelection(GtkFileChooser* chooser, gpointer extra)
{
    const auto* e = static_cast<const kit::FileDialogExtra*>(extra);
    if (e->selectionChanged)
        e->selectionChanged(SelectedPaths(chooser));
}

// Runs before gtk_dialog_run's own handler: a refused OK never reaches it.
void OnChooserResponse(GtkDialog* dialog, gint response, gpointer extra)
{
    const auto* e = static_cast<const kit::FileDialogExtra*>(extra);
    if (response == GTK_RESPONSE_ACCEPT && e->mayAccept && !e->mayAccept(SelectedPaths(GTK_FILE_CHOOSER(dialog))))
        g_signal_stop_emission_by_name(dialog, "response");
}

// Takes the choice at the moment of the answer: a folder the chooser reloads
// afterwards (a file arriving in it) may drop the selection before
// gtk_dialog_run returns.
void KeepChoiceOnAccept(GtkDialog* dialog, gint response, gpointer paths)
{
    if (response == GTK_RESPONSE_ACCEPT)
        *static_cast<std::vector<std::string>*>(paths) = SelectedPaths(GTK_FILE_CHOOSER(dialog));
}

// Lends the panel's controls to the chooser for the time it is shown.
class LentPanel {
public:
    LentPanel(GtkFileChooser* chooser, WINDOW panel)
        : mChooser(chooser), mFixed(sPanelOf && panel != NULL_WIN ? sPanelOf(panel) : nullptr)
    {
        if (!mFixed || !(mHome = gtk_widget_get_parent(mFixed)))
            return;
        g_object_ref(mFixed);
        gtk_container_remove(GTK_CONTAINER(mHome), mFixed);
        gtk_file_chooser_set_extra_widget(mChooser, mFixed);
        gtk_widget_show(mFixed);
    }
    ~LentPanel()
    {
        if (!mHome)
            return;
        if (GtkWidget* holder = gtk_widget_get_parent(mFixed))
            gtk_container_remove(GTK_CONTAINER(holder), mFixed);
        gtk_box_pack_start(GTK_BOX(mHome), mFixed, TRUE, TRUE, 0);
        g_object_unref(mFixed);
    }
    LentPanel(const LentPanel&) = delete;
    LentPanel& operator=(const LentPanel&) = delete;

private:
    GtkFileChooser* mChooser;
    GtkWidget* mFixed;
    GtkWidget* mHome = nullptr;
};

FileDialogAnswer RunChooser(const FileDialogRequest& request)
{
    const GtkFileChooserAction action = ActionOf(request.kind);
    const bool save = action == GTK_FILE_CHOOSER_ACTION_SAVE;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(Cp1252ToUtf8(request.title).c_str(), nullptr, action, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, save ? "_Save" : "_Open",
                                                    GTK_RESPONSE_ACCEPT, nullptr);
    if (!dialog)
        return {FL_FAILED, {}};
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_select_multiple(chooser, request.kind == FileDialogKind::OpenMulti);
    if (!request.dir.empty())
        gtk_file_chooser_set_current_folder(chooser, Cp1252ToUtf8(request.dir).c_str());
    if (save && !request.name.empty())
        gtk_file_chooser_set_current_name(chooser, Cp1252ToUtf8(request.name).c_str());
    else if (!request.name.empty() && !request.dir.empty())
        gtk_file_chooser_set_filename(chooser, Cp1252ToUtf8(request.dir + "/" + request.name).c_str());
    if (action != GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER)
        AddFilters(chooser, request.filter);

    FileDialogAnswer answer;
    {
        std::unique_ptr<LentPanel> panel;
        if (const kit::FileDialogExtra* extra = request.extra) {
            panel = std::make_unique<LentPanel>(chooser, extra->panel);
            g_signal_connect(dialog, "selection-changed", G_CALLBACK(&OnChooserSelection),
                             const_cast<kit::FileDialogExtra*>(extra));
            g_signal_connect(dialog, "response", G_CALLBACK(&OnChooserResponse),
                             const_cast<kit::FileDialogExtra*>(extra));
        }
        std::vector<std::string> chosen;
        g_signal_connect_after(dialog, "response", G_CALLBACK(&KeepChoiceOnAccept), &chosen);
        sShownChoosers.push_back(dialog);
        const gint response = kit::detail::RunCountedDialog(GTK_DIALOG(dialog));
        sShownChoosers.pop_back();
        if (response == GTK_RESPONSE_ACCEPT) {
            answer.answer = FL_CHOSEN;
            answer.paths = std::move(chosen);
            if (answer.paths.empty())
                answer.answer = FL_FAILED;
        }
    }
    gtk_widget_destroy(dialog);
    return answer;
}

} // namespace

namespace kit::detail {

void InstallGtkFileDialogs(GtkWidget* (*panelOf)(WINDOW win))
{
    sPanelOf = panelOf;
    SetFileDialogPresenter(RunChooser);
    SetFileDialogEnder([] {
        if (!sShownChoosers.empty())
            gtk_dialog_response(GTK_DIALOG(sShownChoosers.back()), GTK_RESPONSE_CANCEL);
    });
    SetFileDialogRaiser([] {
        if (!sShownChoosers.empty())
            gtk_window_present(GTK_WINDOW(sShownChoosers.back()));
    });
}

} // namespace kit::detail
