// Dialog templates of a language bundle: res/<STEM>/dialogs.txt holds the
// layouts of dialogs by resource number (size, title and controls), in our
// own plain format (res/README.md). Titles are Windows-1252 in memory.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace res {

struct DialogControl {
    std::string Kind; // button, radio, check, edit, text, list, listbutton, listedit, group
    int Id = 0;
    int Top = 0;
    int Left = 0;
    int Bottom = 0;
    int Right = 0;
    std::string Title;
    // A radio button that is a Tab stop of its own rather than one stop
    // with the buttons created next to it.
    bool OwnTabStop = false;
};

struct DialogTemplate {
    int Width = 0;
    int Height = 0;
    std::string Title;
    std::vector<DialogControl> Controls;
};

// Parses the content of dialogs.txt named `file` (for messages); the stem
// and version lines must equal `stem` and the program's version. 0, or a
// message naming the file and line in `error`.
int ParseDialogTemplates(const std::string& file, std::string_view content, const std::string& stem,
                         std::map<int, DialogTemplate>& out, std::string& error);

} // namespace res
