// Screen cursors: the program's cursor names and the theme shapes that
// stand for them.
#include "platform/forms/Cursors.h"

#include <array>
#include <utility>

namespace forms {

TScreenCursors ScreenCursors;

namespace {

// The question-mark cursor of modes that wait for a click, the two zoom
// cursors and the cross hair.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kFormen{{
    {"FRAGCURS", "help"},
    {"ZINCURS", "zoom-in"},
    {"ZOUTCURS", "zoom-out"},
    {"Fadenkreuz", "crosshair"},
}};

} // namespace

bool TScreenCursors::Laden(int nummer, std::string_view name)
{
    for (const auto& [cursor, form] : kFormen) {
        if (cursor == name) {
            mFormen[nummer] = std::string(form);
            return true;
        }
    }
    return false;
}

std::string TScreenCursors::Form(int nummer) const
{
    const auto it = mFormen.find(nummer);
    return it == mFormen.end() ? std::string() : it->second;
}

} // namespace forms
