// The selection dialog (template 506) over a name list with its
// type-ahead filter and description line, and the check-list dialog
// (template 596) that switches a mark per name.
#pragma once

#include "SOURCE/dialogs/NameList.h"
#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <vector>

inline constexpr int SELECT_DLG_RES = 506;
inline constexpr int CHECKLIST_DLG_RES = 596;

// Controls of the two dialogs.
enum NameListDlgCtl : int {
    NLDLG_LIST = 10,
    NLDLG_DESCRIPTION = 12,
    NLDLG_ALL_ON = 20,
    NLDLG_ALL_OFF = 21,
    NLDLG_FILTER = 25,
    NLDLG_FILTER_LABEL = 26,
};

// Lets the user choose a name: the chosen tag, the initial tag when the
// dialog is cancelled (end code 2 in gDlgData.Result) or cannot be made.
// With Sort the names and tags are ordered by name in place (not with the
// default tags: the assertion and 0); TabStop > 0 sets the lines' tab stop
// for this dialog.
int32_t SelectFromNameListEx(NameList& Names, TagList* Tags, int32_t Initial, int Sort, int TabStop);
int32_t SelectFromNameList(NameList& Names, TagList* Tags, int32_t Initial);
int32_t SelectFromNameListDef(NameList& Names, int32_t Initial);
// The same over the texts from First on as long as they exist; -1 when
// there are none.
int32_t SelectFromTexts(int First, TagList* Tags, int32_t Initial);
int32_t SelectFromTextsDef(int First, int32_t Initial);
// The choice over the texts from First on: the chosen line counted from 1,
// 0 when the dialog is cancelled or cannot be made. Preset (from 1) is the
// line selected at the start.
int ChooseFromTextList(int First, int Preset);

// Shows the names with their check marks (one state per name); true when
// closed with OK, and the states are written back then.
bool CheckListDlog(const NameList& Names, std::vector<int32_t>& States, const char* Title);
// The open selection or check-list dialog; NULL_WIN when none is open.
WINDOW SelectDlogWin();
WINDOW CheckListDlogWin();

// 1 when Ev is a click on the check box of a row of the owner-drawn check
// list Id of dialog Dlg and that row's mark was inverted; else 0.
int ToggleListCheck(WINDOW Dlg, const EVENT* Ev, int Id);
