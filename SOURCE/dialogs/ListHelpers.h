// Small operations on list boxes, drop-down lists and combo boxes used by
// dialogs all over the program: filling from text numbers, kit string
// lists, number lists and name-value tables, reading the selection as
// text or number, replacing and deleting lines, texts of several numbers
// joined into one control, and codes shown as texts in a combo box. Every
// operation first checks the control ("Listbox does not exist", "Control
// is not a Listbox") and does nothing on failure. Texts go to the
// controls in the display code page and come back in the program's.
#pragma once

#include "platform/kit/KitTypes.h"
#include "platform/kit/StringList.h"

#include <cstddef>

// 1 for a list box, drop-down list or combo box; else 0 and, unless
// Quiet, the internal error naming the file and line of the caller.
int IsListCtl(WINDOW C, const char* File, int Line, int Quiet);
bool CheckListCtl(WINDOW C, const char* File, int Line);

// One entry of a name-value table; a table ends with a null Name.
struct NameFloat {
    const char* Name;
    float Value;
};

// Adds the texts First, First + 1, ... as long as they exist and selects
// line Sel (nothing when Sel lies beyond the lines).
void FillListFromTextsSelNo(WINDOW C, int First, int Sel);
// Adds at most Count texts (below 0: all) from First on and selects every
// line equal to Sel ignoring case.
void FillListFromTextsSelStr(WINDOW C, int First, const char* Sel, int Count);
// Adds the string list's texts and selects the one equal to Sel ignoring
// case, else line 0.
void FillListFromSList(WINDOW C, SLIST List, const char* Sel);
// Adds the texts (null-ended) and selects every line whose number equals
// Value.
void FillListSelFloat(WINDOW C, const char* const* Texts, float Value);
void FillListSelInt(WINDOW C, const char* const* Texts, int Value);
// Fills a combo box with the table's names; its text is Value ("%f"), or
// the name of the entry whose value equals it.
void FillListEditFloatTable(WINDOW C, const NameFloat* Table, float Value);
// The value of the entry named by the combo box's text, else the text read
// as a number.
float GetListEditFloatByName(WINDOW C, const NameFloat* Table);
// The text of the selected line into Buffer and its number (0 when the
// control check fails or nothing is selected).
double GetListSelFloat(WINDOW C, char* Buffer, size_t Size);
int GetListSelInt(WINDOW C, char* Buffer, size_t Size);
// Replaces line Index by Text, keeping the selection; the previous
// selection index, -1 on a control failure.
int ReplaceListItem(WINDOW C, int Index, const char* Text);
// Removes the selected line, selects the line that followed it (or the new
// last line) and focuses the list; the removed index, -1 when nothing was
// selected.
int DeleteSelListItem(WINDOW C);
// Sets the control's text to the texts from First on, each followed by a
// line break (at most 9999 characters in all).
void SetCtlTextFromTexts(WINDOW Win, int Id, int First);
// Combo boxes whose text is a stored value holding codes Codes[i], shown
// as texts First + i, and back.
void FillListEditPatterns(WINDOW C, int First, const char* const* Codes, const char* Value);
void GetListEditPatternText(WINDOW C, int First, const char* const* Codes, char* Out, size_t Size);
