// The program's actions of the run input (platform/forms/Laufeingabe.h):
//
//     menu <title>/<title>   the menu entry of the window in front: the
//                            grading-plan window of the grading dialog
//                            opened last (one title), else that dialog's
//                            menus, else the main window's menus
//     button <name>          a button of the grading dialog opened last, by
//                            its control name or by its title when no
//                            other button has that title
//     open <path>            the answer of the next open dialog
//     save-as <path>         the answer of the next save dialog
//     answer <button>        the answer of the next message box: OK,
//                            Cancel, Yes or No
//     keep <path> <what>     keeps "Staffelplan", the PDF of the grading
//                            report shown last, or "Einstellblatt", the
//                            settings sheet as UTF-8 text, one line per
//                            row, the cells separated by tabs
//
// Titles are compared without access-key marks, blanks around them and
// regard to the case of ASCII letters. A menu entry whose part of the
// program is not built says so in a message box and counts as done.
#pragma once

#include "platform/forms/Laufeingabe.h"
#include "platform/forms/Controls.h"

#include <string>

class TMainForm;
class TDistanzschutz;

void LaufeingabeEintragen(forms::TLaufeingabe& eingabe, TMainForm& form, TDistanzschutz& schutz);

// A grid's cells as text: one line per row, the cells separated by tabs.
std::string GitterAlsText(const forms::TStringGrid& g);
