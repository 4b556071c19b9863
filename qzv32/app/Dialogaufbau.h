// A dialog of the program as its window and the run input see it: its
// title, its pages of named controls and the buttons below the pages. The
// same description makes the dialog's GTK window and lets a script find a
// control by its name (or a button by its caption), set it and press it.
#pragma once

#include "platform/forms/gtk/Formular.h"

#include <string>
#include <string_view>
#include <vector>

struct TDialogAufbau {
    std::string Titel;
    std::vector<forms::gtk::Formularseite> Seiten;
    std::vector<forms::gtk::Feld> Unten;
};

// A control of a page: its name, caption and handler (an edit's leaving,
// a change of the other controls).
template <class T>
forms::gtk::Feld Steuerfeld(std::string name, std::string beschriftung, T* steuer, std::function<void()> aktion = {},
                            bool neueZeile = true)
{
    forms::gtk::Feld f;
    f.Name = std::move(name);
    f.Beschriftung = std::move(beschriftung);
    f.Steuer = steuer;
    f.Aktion = std::move(aktion);
    f.NeueZeile = neueZeile;
    return f;
}
// A button of that name and caption.
forms::gtk::Feld Knopffeld(std::string name, std::string beschriftung, std::function<void()> aktion,
                           bool neueZeile = false);

// Presses the button of that name, or of that caption when no other button
// has it (access-key marks and case do not count); an empty text when
// pressed, else the reason.
std::string AufbauDruecken(TDialogAufbau& d, std::string_view name);
// Sets the control of that name: an edit's text (then it is left), a check
// box "1" or "0", a radio group's or combo box's item by its caption or
// its number from 0; then the control's handler runs. An empty text when
// set, else the reason.
std::string AufbauSetzen(TDialogAufbau& d, std::string_view name, std::string_view wert);
// A GTK window of the dialog.
std::unique_ptr<forms::gtk::TFormular> AufbauFenster(TDialogAufbau& d);
