// Controls of the electrical program's forms as the model's checks use
// them: an edit field with its text, caret and focus, the three states of a
// check box, and the computer's beep. Headless: the state is plain data and
// beeps are counted.
#pragma once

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

void Beep();
// Beeps since the program started (the headless record).
int BeepCount();

} // namespace forms

namespace forms {

// A combo box as the model fills it: its list of items and its text.
struct TComboBox {
    std::vector<std::string> Items; // Windows-1252
    std::string Text;
};

} // namespace forms
