// Pictures on the desktop clipboard under the program's bitmap formats: GTK
// converts whatever image target the clipboard's owner offers into a
// pixbuf, which is written as BMP; the bytes after the BMP file header are
// the device-independent bitmap.
#include "platform/kit/gtk/GtkClipPicture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace kit::detail {

namespace {

// BITMAPFILEHEADER: "BM", file size, two reserved words, offset of the bits.
constexpr gsize kBmpFileHeaderSize = 14;

} // namespace

bool IsClipPictureFormat(std::string_view format)
{
    return format == "DIB" || format == "BITMAP";
}

bool ClipboardHoldsImage(GtkClipboard* cb)
{
    return gtk_clipboard_wait_is_image_available(cb);
}

std::optional<std::string> ClipboardImageAsDib(GtkClipboard* cb)
{
    GdkPixbuf* image = gtk_clipboard_wait_for_image(cb);
    if (!image)
        return std::nullopt;
    gchar* bmp = nullptr;
    gsize size = 0;
    const gboolean saved = gdk_pixbuf_save_to_buffer(image, &bmp, &size, "bmp", nullptr, nullptr);
    g_object_unref(image);
    std::optional<std::string> dib;
    if (saved && bmp && size > kBmpFileHeaderSize && bmp[0] == 'B' && bmp[1] == 'M')
        dib = std::string(bmp + kBmpFileHeaderSize, size - kBmpFileHeaderSize);
    g_free(bmp);
    return dib;
}

} // namespace kit::detail
