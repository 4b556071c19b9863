// The screen's cursors by number, as a program registers them from its
// cursor names at start. There are no Windows cursor resources here: each
// name the kit knows stands for a cursor shape of the desktop's theme, and
// a window's cursor is set by that shape's name (the names GTK takes).
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace forms {

class TScreenCursors {
public:
    // Registers the cursor called `name` as screen cursor `nummer`; false,
    // and nothing registered, for a name the kit has no shape for.
    bool Laden(int nummer, std::string_view name);
    // The theme's shape name of screen cursor `nummer`; empty when none is
    // registered (the default cursor).
    std::string Form(int nummer) const;
    int Anzahl() const { return int(mFormen.size()); }
    void Freigeben() { mFormen.clear(); }

private:
    std::map<int, std::string> mFormen;
};

// The screen's cursor table, shared by every window of the program.
extern TScreenCursors ScreenCursors;

} // namespace forms
