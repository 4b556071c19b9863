// The main window's dialogs and tool windows on GTK. While it lives, each
// modal dialog (options, colours, plan output, output choice) shows as a
// modal window until its OK, cancel or close box; the network analyser
// and every line-merging form show as windows while they are visible,
// brought in step after each command.
#pragma once

#include "platform/forms/gtk/Formular.h"

#include <functional>
#include <map>
#include <memory>

class TMainForm;
class TLTG_Zusammen;
class TModalHaken;

class TShellFenster {
public:
    // `danach` runs after each command of a tool window (the main window's
    // own step). A run input played while it lives works the modal dialogs
    // instead of their windows.
    TShellFenster(TMainForm& form, std::function<void()> danach);
    ~TShellFenster();
    TShellFenster(const TShellFenster&) = delete;
    TShellFenster& operator=(const TShellFenster&) = delete;

    // Opens and closes the tool windows as the forms are visible, and
    // refreshes them.
    void Abgleichen();
    forms::gtk::TFormular* Analysator() const { return mAnalysator.get(); }
    forms::gtk::TFormular* Zusammenfassen(const TLTG_Zusammen& l) const;
    // Told of a modal dialog's window once it is shown, before it waits
    // for the user.
    std::function<void(forms::gtk::TFormular&)> ModalGezeigt;

private:
    void Nachher();
    TMainForm& mForm;
    std::function<void()> mDanach;
    std::unique_ptr<TModalHaken> mHaken;
    std::unique_ptr<forms::gtk::TFormular> mAnalysator;
    std::map<const TLTG_Zusammen*, std::unique_ptr<forms::gtk::TFormular>> mZusammen;
    bool mVorgemerkt = false;
};
