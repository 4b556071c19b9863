// Tooltips: a small popup window with a text that points at a place of the
// screen, as a balloon or as a plain rectangle, its lines no wider than a
// given width. One tooltip is shown at a time. A GUI backend shows it as a
// popup window; headless it is only recorded, so that tests can see it.
#pragma once

#include "platform/kit/KitTypes.h"

#include <string>
#include <string_view>

namespace kit {

struct ToolTip {
    long Id = 0;
    std::string Text;    // Windows-1252, lines separated by '\n'
    PNT Track{};         // the screen point the tip points at
    bool Balloon = true; // false: a plain rectangle
    int MaxWidth = 0;    // the widest line in pixels
    RCT Rect{};          // where it shows, screen pixels
};

// Shows a tooltip (closing the one shown before) and gives its id, 0 when
// it could not be made (empty text, no application).
long OpenToolTip(std::string_view text, PNT track, bool balloon, int maxWidth);
bool IsToolTipOpen(long id);
// Closes the tooltip of that id; nothing for another or a closed one.
void CloseToolTip(long id);
// The tooltip shown now, or null.
const ToolTip* ShownToolTip();

namespace detail {
// A backend that shows tooltips; Show gives false when it could not.
struct ToolTipHooks {
    bool (*Show)(const ToolTip& tip) = nullptr;
    void (*Hide)(long id) = nullptr;
};
void SetToolTipHooks(const ToolTipHooks& hooks);
} // namespace detail

} // namespace kit
