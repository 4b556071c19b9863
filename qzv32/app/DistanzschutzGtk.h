// The grading dialogs and their grading-plan windows on GTK: each open
// dialog is a window of pages over its controls, each grading plan a
// window that draws the plan under its menu bar. After every command the
// windows are brought in step with the dialogs: new ones shown, ended
// ones closed, all showing what their controls hold.
#pragma once

#include "platform/forms/gtk/Formular.h"
#include "qzv32/app/Distanzschutz.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

// The window of one grading dialog.
std::unique_ptr<forms::gtk::TFormular> DistanzschutzFormular(TVantoril_Dialog& d);

class TDistanzschutzFenster {
public:
    // `danach` runs after each command of a dialog window (the main
    // window's own step).
    TDistanzschutzFenster(TDistanzschutz& schutz, std::function<void()> danach);
    ~TDistanzschutzFenster();
    // Opens and closes windows as the dialogs are, and refreshes them.
    void Abgleichen();
    forms::gtk::TFormular* Fenster(const TVantoril_Dialog& d) const;
    forms::gtk::TFormular* PlanFenster(const TStaffelplanForm& p) const;

private:
    struct Plan {
        std::unique_ptr<forms::gtk::Zeichenseite> seite;
        std::unique_ptr<forms::gtk::TFormular> fenster;
    };
    void Nachher();
    TDistanzschutz& mSchutz;
    std::function<void()> mDanach;
    std::map<const TVantoril_Dialog*, std::unique_ptr<forms::gtk::TFormular>> mFenster;
    std::map<const TStaffelplanForm*, Plan> mPlaene;
    bool mVorgemerkt = false;
    bool mImGange = false; // a dialog opened while the windows are made waits for the next round
};
