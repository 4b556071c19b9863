// Controls of the electrical program's forms as the model and the shell use
// them: an edit field with its text, caret and focus, a check box with its
// three states, a radio group, a combo box, the computer's beep and a text
// file shown to the user. Headless: the state is plain data, beeps are
// counted and shown files are recorded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace forms {

struct TEdit {
    std::string Text;    // Windows-1252
    int SelStart = 0;    // caret position, 0 = before the first character
    bool Focused = false;
    void SetFocus() { Focused = true; }
};

enum class CheckState { Unchecked, Checked, Grayed };

struct TCheckBox {
    std::string Caption; // Windows-1252
    CheckState State = CheckState::Unchecked;
    bool Checked() const { return State == CheckState::Checked; }
    void SetChecked(bool on) { State = on ? CheckState::Checked : CheckState::Unchecked; }
};

// A group of radio buttons: its caption, the items and the chosen one
// (-1: none).
struct TRadioGroup {
    std::string Caption;
    std::vector<std::string> Items;
    int ItemIndex = -1;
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

// A combo box as the model fills it: its list of items and its text.
struct TComboBox {
    std::vector<std::string> Items; // Windows-1252
    std::string Text;
};

} // namespace forms
