// The grading dialog as a window of the program: the plan window's command
// "Distanzschutz" opens one over the active plan window, which owns it;
// the dialog's menu entries and buttons are found by their titles, for the
// window that shows it and for the run input alike.
#pragma once

#include "qzv32/grading/Vantoril_Dialog.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TMainForm;
class TWinPlan;

// A menu entry ("Datei|Staffelstrang laden") or button of the dialog: its
// control name, its title and what it does.
struct TDialogBefehl {
    std::string Name;
    std::string Titel;
    std::function<void(TVantoril_Dialog&)> Aktion;
};
// The dialog's menu entries, "<Menü>|<Eintrag>", in menu order.
const std::vector<TDialogBefehl>& DistanzschutzMenues();
// The dialog's buttons, page by page, then those below the pages.
const std::vector<TDialogBefehl>& DistanzschutzKnoepfe();
// The button named `name` (its control name, or its title when no other
// button has that title; access key marks and case do not count). None,
// and the reason in `grund`, when there is no such button or several have
// that title.
const TDialogBefehl* KnopfSuchen(std::string_view name, std::string& grund);

class TDistanzschutz {
public:
    // Enters the command "&Schutz|Distanzschutz" into the main form.
    explicit TDistanzschutz(TMainForm& form);
    ~TDistanzschutz();
    TDistanzschutz(const TDistanzschutz&) = delete;
    TDistanzschutz& operator=(const TDistanzschutz&) = delete;

    // A new grading dialog over the active plan window; none while no
    // plan window is open.
    TVantoril_Dialog* Oeffnen();
    // The dialog opened last that is still open; none when none is.
    TVantoril_Dialog* Aktiv() const;
    std::vector<TVantoril_Dialog*> Dialoge() const;
    // Closes the dialogs that were ended ("Ende") or whose plan window
    // was closed; Schliessen is told of each before it goes.
    void Aufraeumen();

    // Told of a dialog just opened, and of one about to close.
    std::function<void(TVantoril_Dialog&)> Geoeffnet, Schliessen;

private:
    struct Eintrag {
        std::unique_ptr<TVantoril_Dialog> dialog;
        const TWinPlan* besitzer;
    };
    TMainForm& mForm;
    std::vector<Eintrag> mDialoge;
};
