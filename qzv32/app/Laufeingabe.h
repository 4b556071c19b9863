// The program's actions of the run input (platform/forms/Laufeingabe.h):
//
//     menu <title>/<title>   the menu entry of the window in front: the
//                            grading-plan window of the grading dialog
//                            opened last (one title), else that dialog's
//                            menus, else the main window's menus
//     button <name>          a button of the window in front: the modal
//                            dialog shown, else the tool window or grading
//                            dialog opened last, by its control name or
//                            by its caption when no other button has it
//     set <name> <value>     a control of the modal dialog or tool window
//                            in front, by its control name: an edit's text
//                            (then the edit is left), a check box 1 or 0,
//                            a group's or list's item by caption or number
//     close                  the close box of the window in front
//     open <path>            the answer of the next open dialog
//     save-as <path>         the answer of the next save dialog
//     colour <number>        the answer of the next colour dialog
//                            (0x00BBGGRR as a decimal number)
//     answer <button>        the answer of the next message box: OK,
//                            Cancel, Yes or No
//     keep <path> <what>     keeps "Staffelplan", the PDF of the grading
//                            report shown last, "Einstellblatt", the
//                            settings sheet as UTF-8 text, one line per
//                            row, the cells separated by tabs, or
//                            "Netztest", the network analyser's lines as
//                            UTF-8 text
//
// A line that shows a modal dialog (the options, colours, plan output,
// output choice) is reported when the dialog opens; the lines after it
// work the dialog until one of them closes it. The input ending with the
// dialog open cancels it and fails the line that opened it. Titles are
// compared without access-key marks, blanks around them and regard to the
// case of ASCII letters. A menu entry whose part of the program is not
// built says so in a message box and counts as done.
#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Laufeingabe.h"

#include <memory>
#include <string>

class TMainForm;
class TDistanzschutz;

// While it lives, the modal dialogs of the program are worked by the run
// input; the dialogs' own hooks are given back when it goes.
class TLaufDialoge {
public:
    struct Zustand;
    explicit TLaufDialoge(std::unique_ptr<Zustand> z);
    ~TLaufDialoge();
    TLaufDialoge(const TLaufDialoge&) = delete;
    TLaufDialoge& operator=(const TLaufDialoge&) = delete;

private:
    std::unique_ptr<Zustand> mZustand;
};

[[nodiscard]] std::unique_ptr<TLaufDialoge> LaufeingabeEintragen(forms::TLaufeingabe& eingabe, TMainForm& form,
                                                                 TDistanzschutz& schutz);

// A grid's cells as text: one line per row, the cells separated by tabs.
std::string GitterAlsText(const forms::TStringGrid& g);
