// Controls of the electrical program's forms as the model and the shell use
// them: an edit field with its text, caret and focus, a check box with its
// three states, a radio group, a combo box, the computer's beep and a text
// file shown to the user. Headless: the state is plain data, beeps are
// counted and shown files are recorded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Background colours of controls as the forms store them (0x00BBGGRR).
inline constexpr int32_t kFensterFarbe = 0xFFFFFF; // an edit's normal background

struct TEdit {
    std::string Text;    // Windows-1252
    int SelStart = 0;    // caret position, 0 = before the first character
    bool Focused = false;
    bool Enabled = true;
    bool Visible = true;
    int MaxLength = 0;   // 0: no limit
    int32_t Color = kFensterFarbe;
    void SetFocus() { Focused = true; }
    // Typing: the text the user enters, cut to MaxLength characters.
    void Tippen(std::string_view text);
};

enum class CheckState { Unchecked, Checked, Grayed };

struct TCheckBox {
    std::string Caption; // Windows-1252
    CheckState State = CheckState::Unchecked;
    bool Enabled = true;
    bool Visible = true;
    bool Checked() const { return State == CheckState::Checked; }
    void SetChecked(bool on) { State = on ? CheckState::Checked : CheckState::Unchecked; }
};

// A group of radio buttons: its caption, the items and the chosen one
// (-1: none).
struct TRadioGroup {
    std::string Caption;
    std::vector<std::string> Items;
    int ItemIndex = -1;
    bool Enabled = true;
    bool Visible = true;
};

// A push button and a group box: what a dialog switches on them.
struct TButton {
    std::string Caption;
    bool Enabled = true;
    bool Visible = true;
};
struct TLabel {
    std::string Caption;
    bool Visible = true;
};
struct TGroupBox {
    std::string Caption;
    bool Enabled = true;
    bool Visible = true;
};

void Beep();
// Beeps since the program started (the headless record).
int BeepCount();

// Shows a text file to the user (the headless backend records its path).
void ShowTextFile(const std::filesystem::path& file);
std::vector<std::filesystem::path> ShownTextFiles();
void ResetShownTextFiles();

} // namespace forms

namespace forms {

// A combo box as the model fills it: its list of items, the chosen item
// (-1: none) and its text.
struct TComboBox {
    std::vector<std::string> Items; // Windows-1252
    std::string Text;
    int ItemIndex = -1;
    int MaxLength = 0; // 0: no limit
    bool Enabled = true;
    bool Visible = true;
    // Chooses the item equal to `text` (exactly; none when absent) and
    // shows `text`.
    void Waehlen(std::string_view text);
    // Typing: the text the user enters, cut to MaxLength characters; no
    // item stays chosen unless one equals it.
    void Tippen(std::string_view text);
};

} // namespace forms

namespace forms {

// A grid of text cells, Cells[column][row], with its column widths, row
// heights and outer size in pixels (grid lines 1 pixel wide).
struct TStringGrid {
    int ColCount = 0, RowCount = 0;
    int Width = 0, Height = 0, GridLineWidth = 1;
    std::vector<int> ColWidths, RowHeights;
    std::vector<std::vector<std::string>> Cells;
    bool Visible = true;
    // Sets the counts; cells are kept where they fit, new ones are empty,
    // new columns 64 and new rows 24 pixels.
    void Groesse(int cols, int rows);
    std::string& Cell(int col, int row) { return Cells.at(size_t(col)).at(size_t(row)); }
    const std::string& Cell(int col, int row) const
    {
        return Cells.at(size_t(col)).at(size_t(row));
    }
};

} // namespace forms
