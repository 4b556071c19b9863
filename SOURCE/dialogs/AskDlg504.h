// Dialog 504 of the language library: the text of a message or question
// and up to four buttons. It is always shown by the GUI thread; a call
// from another thread is handed over and waited for.
#pragma once

#include <array>

inline constexpr int ASK4_DLG_RES = 504;
// Controls of dialog 504: the buttons 1 to 4, the text and its hidden copy
// that is measured.
inline constexpr int ASK4_TEXT = 5;
inline constexpr int ASK4_MEASURE = 99;
// The widest text the dialog grows to, and the room it keeps free of the
// main window's client width (layout pixels).
inline constexpr int ASK4_MAX_TEXT_WIDTH = 600;
inline constexpr int ASK4_CLIENT_MARGIN = 200;

struct Ask4Request {
    const char* Text = "";
    // Labels in the program's form ("~" marks the mnemonic); null hides a
    // button.
    std::array<const char*, 4> Btn{};
    // A message: without a user at the screen it is only noted, so it
    // takes no scripted answer of a test.
    bool Message = false;
};

// Shows the dialog and gives the button that ended it (1 to 4; 2 for the
// close box). Without the language library's template or a running
// application the kit's question seam answers instead: a message box of
// the GUI, or the scripted or first answer headless.
int RunAsk4Dialog(const Ask4Request& request);

// The label of a show-object button for the object reference `ref`
// (text 3812), and whether a label is one: it ends with text 3812 from its
// third character on.
void ShowObjLabel(const char* ref, char* label, int size);
bool IsShowObjLabel(const char* label);
// Whether messages may offer the show-object button now: the option is on,
// a network is open and neither being read nor busy.
bool ShowObjButtonAllowed();
