// Pictures on the desktop clipboard. Other programs offer a picture under
// the image targets (image/png, image/bmp, ...); the program asks for it
// by its Windows format names, a device-independent ("DIB") or a
// device-dependent ("BITMAP") bitmap, and gets the bytes of a
// device-independent bitmap: the BMP file without its 14-byte file header.
#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <string_view>

namespace kit::detail {

// Whether the program's format name means a picture.
bool IsClipPictureFormat(std::string_view format);
// Whether the clipboard holds a picture in any image target.
bool ClipboardHoldsImage(GtkClipboard* cb);
// The clipboard's picture as a device-independent bitmap; none without a
// picture or when it cannot be converted.
std::optional<std::string> ClipboardImageAsDib(GtkClipboard* cb);

} // namespace kit::detail
