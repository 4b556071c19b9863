// The colour dialog "Farbwahl": 28 colour fields, each beside its button,
// for the voltage levels, the result colours of busbars and branches, the
// marking colour, the grid and the special line colours. The dialog keeps
// its own copy of the colours while it is open; OK takes them back.
#pragma once

#include "platform/forms/Controls.h"

#include <array>
#include <cstdint>
#include <functional>

class TOptDlgClr {
public:
    static constexpr int kFelder = 28;

    TOptDlgClr();
    // Shows the dialog modally: 1 OK (the colours taken), 2 Cancel.
    // Headless, `Benutzer` works the buttons and sets ModalResult; without
    // one the dialog is cancelled.
    int ShowModal();
    static std::function<void(TOptDlgClr&)> Benutzer;
    int ModalResult = 0;
    // The captions of buttons 1 to 20 from their limits, the colours copied.
    void FormShow();
    // Button n (1..28): the colour dialog on colour n; a chosen system
    // colour (negative) gives black.
    void Button1Click(int n);
    // The colours back into the settings and the plan's drawing.
    void OKBtnClick();

    std::array<forms::TButton, kFelder> Knopf; // Button1 ... Button28
    std::array<int32_t, kFelder> Farbe{};       // the colour fields 1 ... 28
};
