// Controls whose content the program sets beyond a title: the picture of
// an icon control (WC_ICON) and the position of a native progress bar
// (WC_PROGRESS). Headless the kit keeps both, so that tests read them
// back; the GTK backend shows them as a GtkImage and a GtkProgressBar.
#pragma once

#include "platform/kit/BmpPicture.h"
#include "platform/kit/KitTypes.h"

#include <filesystem>
#include <memory>

namespace kit {

// A PNG file as a picture of straight (not premultiplied) RGBA pixels;
// null when the file cannot be read as PNG.
std::unique_ptr<Picture> LoadPngPicture(const std::filesystem::path& path);

// Shows picture `pic` (null: none) in an icon control; `no` is the
// picture's number, kept for whoever asks which picture is shown.
void SetControlIcon(WINDOW ctl, int no, std::shared_ptr<const Picture> pic);
// The number of the picture shown (0: none) and the picture itself.
int ControlIconNo(WINDOW ctl);
std::shared_ptr<const Picture> ControlIcon(WINDOW ctl);

// A progress bar: a position 0 .. 100, or running (-1: the done part is
// unknown, the bar pulses with every call).
void SetProgressPos(WINDOW ctl, int percent);
void SetProgressRunning(WINDOW ctl);
// The position shown (-1 while running), and how often the running bar
// was moved on.
int ProgressPos(WINDOW ctl);
int ProgressPulses(WINDOW ctl);

} // namespace kit
