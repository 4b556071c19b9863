// GTK file chooser under a virtual X server: the kit's open dialog shows a
// GtkFileChooserDialog in the start directory with the type's filter; the
// test takes a screenshot of it, chooses a file with a non-ASCII
// (Windows-1252) name and checks that the kit hands the choice back as
// Windows-1252 in the file record.
#include "platform/kit/FileDialogs.h"
#include "platform/kit/Question.h"
#include "platform/kit/gtk/GtkBackend.h"
#include "tests/support/ScratchDir.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Run {
    std::string choose;     // UTF-8 path to choose
    std::string screenshot; // PNG to write
    bool shot = false;
    bool varied = false; // the screenshot is not of one colour
    int tries = 0;
};
Run gRun;

GtkWidget* FindChooser()
{
    GList* tops = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* it = tops; it; it = it->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(it->data) && gtk_widget_get_mapped(GTK_WIDGET(it->data)))
            found = GTK_WIDGET(it->data);
    g_list_free(tops);
    return found;
}

// First tick with the chooser shown: screenshot and selection; the chooser
// selects asynchronously, so the answer is given once the selection holds.
gboolean Drive(gpointer)
{
    GtkWidget* dialog = FindChooser();
    if (dialog)
        ++gRun.tries;
    if (gRun.tries > 300)
        return G_SOURCE_REMOVE;
    if (!dialog)
        return G_SOURCE_CONTINUE;
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    if (gRun.tries == 1) {
        gtk_file_chooser_set_filename(chooser, gRun.choose.c_str());
        return G_SOURCE_CONTINUE;
    }
    gchar* selected = gtk_file_chooser_get_filename(chooser);
    const bool ready = selected && gRun.choose == selected;
    g_free(selected);
    if (!ready) {
        gtk_file_chooser_set_filename(chooser, gRun.choose.c_str());
        return G_SOURCE_CONTINUE;
    }
    // The chooser has drawn its listing by now.
    GdkWindow* win = gtk_widget_get_window(dialog);
    if (GdkPixbuf* shot = gdk_pixbuf_get_from_window(win, 0, 0, gdk_window_get_width(win),
                                                     gdk_window_get_height(win))) {
        const guchar* px = gdk_pixbuf_read_pixels(shot);
        const int n = gdk_pixbuf_get_rowstride(shot) * (gdk_pixbuf_get_height(shot) - 1);
        for (int i = 0; i < n && !gRun.varied; ++i)
            gRun.varied = px[i] != px[0];
        gRun.shot = gdk_pixbuf_save(shot, gRun.screenshot.c_str(), "png", nullptr, nullptr) != FALSE;
        g_object_unref(shot);
    }
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    return G_SOURCE_REMOVE;
}

TEST(GtkFileDialog, ChooserAnswersWithTheChosenFile)
{
    ASSERT_TRUE(kit::UseGtkBackend()) << "no display";
    kit::SetUnattended(false);
    zlxtest::ScratchDir scratch;
    // "Maße.dbf": the sharp s is 0xDF in Windows-1252.
    const std::string utf8Name = "Ma\xc3\x9f" "e.dbf";
    // The chooser lists a folder of its own: a screenshot written into the
    // listed folder would make the chooser reload it and drop the selection.
    const std::filesystem::path shown = scratch.path() / "shown";
    std::filesystem::create_directory(shown);
    scratch.write("shown/" + utf8Name, "x");
    scratch.write("shown/other.txt", "x");
    gRun.choose = (shown / utf8Name).string();
    const char* out = std::getenv("ZLX_SCREENSHOT_DIR");
    gRun.screenshot = ((out ? std::filesystem::path(out) : scratch.path()) / "filedialog.png").string();

    FileSpec spec;
    std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", shown.c_str());
    std::snprintf(spec.type, sizeof spec.type, "dbf");
    g_timeout_add(100, Drive, nullptr);
    EXPECT_EQ(xvt_dm_post_file_open(&spec, "Tabelle \xf6" "ffnen"), FL_CHOSEN);
    EXPECT_STREQ(spec.dirPath, shown.c_str());
    EXPECT_STREQ(spec.name, "Ma\xdf" "e.dbf");
    EXPECT_TRUE(gRun.shot);
    EXPECT_TRUE(gRun.varied);
    EXPECT_GT(std::filesystem::file_size(gRun.screenshot), 1000u);
    kit::SetUnattended(true);
}

} // namespace
