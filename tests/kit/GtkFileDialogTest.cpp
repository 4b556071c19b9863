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

// Keeps a screenshot of the chooser, drawn by GTK itself into an image (a
// read-back from the X server shows an unpainted black window when the
// server is slow to expose it), and notes whether it shows more than one
// colour.
void TakeScreenshot(GtkWidget* dialog)
{
    const int width = gtk_widget_get_allocated_width(dialog);
    const int height = gtk_widget_get_allocated_height(dialog);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(image);
    gtk_widget_draw(dialog, cr);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    const unsigned char* px = cairo_image_surface_get_data(image);
    const int n = cairo_image_surface_get_stride(image) * (height - 1);
    for (int i = 0; i < n && !gRun.varied; ++i)
        gRun.varied = px[i] != px[0];
    gRun.shot = cairo_surface_write_to_png(image, gRun.screenshot.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(image);
}

// Each tick with the chooser shown: the chooser selects asynchronously and
// paints late on a loaded machine, so the answer is given once the selection
// holds and the screenshot shows the painted window; after 300 ticks the
// chooser is cancelled, so the test fails instead of waiting for ever.
gboolean Drive(gpointer)
{
    GtkWidget* dialog = FindChooser();
    if (!dialog)
        return G_SOURCE_CONTINUE;
    if (++gRun.tries > 300) {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return G_SOURCE_REMOVE;
    }
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gchar* selected = gRun.tries == 1 ? nullptr : gtk_file_chooser_get_filename(chooser);
    const bool ready = selected && gRun.choose == selected;
    g_free(selected);
    if (!ready) {
        gtk_file_chooser_set_filename(chooser, gRun.choose.c_str());
        return G_SOURCE_CONTINUE;
    }
    TakeScreenshot(dialog);
    if (!gRun.varied)
        return G_SOURCE_CONTINUE;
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
