// The main window's menus and tool bar, and its commands by name.
#pragma once

#include "platform/forms/MessageBox.h"
#include "platform/forms/gtk/Hauptfenster.h"
#include "qzv32/shell/MainForm.h"

#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kProgrammTitel = "PC-Programm Netzberechnung";
// The main window's client size: 600 pixels high, golden-ratio wide.
inline constexpr int kHauptHoehe = 600, kHauptBreite = 971;

std::vector<forms::gtk::Menue> HauptMenues();
std::vector<forms::gtk::Werkzeug> HauptWerkzeuge();
// Runs a menu or tool-bar command; false for "Beenden".
bool BefehlAusfuehren(TMainForm& form, const std::string& befehl);
// Tells the user that a command's part of the program is not built yet.
void BefehlFehlt(const std::string& befehl);

class TWinPlan;
// Shows a plan window as a scrolling page of the main window: it paints
// the plan and takes its mouse presses; `plan` must outlive the page.
void PlanSeiteHinzufuegen(forms::gtk::THauptfenster& haupt, TWinPlan& plan, std::string_view titel);

// Keeps the window's pages in step with the main form's plan windows and
// editor windows: after a command that opened, closed or renamed one the
// pages are made anew (an editor page writes its changes back into its
// window's text); the tool bar follows its option, the status line the form's text,
// and the form's repaint requests redraw the pages. Closing the plan
// windows removes every page at once, before the windows are destroyed.
class TFensterAbgleich {
public:
    TFensterAbgleich(forms::gtk::THauptfenster& haupt, TMainForm& form);
    ~TFensterAbgleich();
    TFensterAbgleich(const TFensterAbgleich&) = delete;
    TFensterAbgleich& operator=(const TFensterAbgleich&) = delete;
    void operator()();

private:
    forms::gtk::THauptfenster& mHaupt;
    TMainForm& mForm;
    std::vector<std::pair<const void*, std::string>> mStand;
};
