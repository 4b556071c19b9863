// The option dialogs of the import/export configurations: the options of
// a configuration (dialog 210, button 200), of a table (dialog 199,
// button 600) and of a field (dialog 200, button 601). Each edits the
// check boxes and values of its block in place on OK; Cancel leaves the
// block as it was. Of the sub-dialogs of dialog 210 those of
// ImexSubDialogs.h are offered.
#pragma once

#include "platform/kit/KitTypes.h"

#include <string>
#include <vector>

class CIMEXTableDef;

inline constexpr int IMEX_NETOPTIONS_DLG = 210;
inline constexpr int IMEX_TABLEOPTIONS_DLG = 199;
inline constexpr int IMEX_FLDOPTIONS_DLG = 200;
// The summary controls of the table dialogs.
inline constexpr int IMEX_TABLESUMMARY_CTL = 1600;
inline constexpr int IMEX_FLDSUMMARY_CTL = 1601;

// Each gives 1 after OK, 0 after Cancel, -1 when the dialog cannot be made.
// The table options of a configuration of kind ConfKind: the repeat switch
// and its numbers are shown only for text and dBASE configurations.
int RunImexNetOptionsDlog(unsigned char* NetDesc);
// With the field list Fields, button 6200 edits the table's filter
// conditions (while a filter switch is on), and chooser 6100 offers the
// fields of its element type for the search of existing elements (while
// search and append are on); OK stores a chosen field.
int RunImexTableOptionsDlog(unsigned char* TableOptions, int ConfKind, CIMEXTableDef* Fields = nullptr);
int RunImexFldOptionsDlog(unsigned char* FldOptions);

// The filter conditions of TableOptions in the condition editor of the
// element type of Fields: the fields the list uses are marked, those the
// element table lacks are offered beside its columns while the editor is
// open. True when the editor ended with OK and the conditions were stored.
bool RunImexTableCondsDlog(unsigned char* TableOptions, CIMEXTableDef& Fields);

// Control 1601 of Win shows the short summary of a field's options, 1600
// that of a table's options (of element type Typ); nothing without the
// control.
void ShowImexFldSummary(WINDOW Win, const unsigned char* FldOptions);
void ShowImexTableSummary(WINDOW Win, const unsigned char* TableOptions, int Typ);

// Runs the modal dialog ResNo with Handler and Data; when nobody answers
// it (the headless kit, unattended runs) it closes as cancelled. The end
// code of the dialog (1 OK, 2 Cancel), -1 when it cannot be made.
int RunImexModal(int ResNo, EVENT_HANDLER Handler, void* Data);

// Fills list control Id of Win with Names (none for null) and selects the
// line equal to Sel.
void FillImexNameList(WINDOW Win, int Id, const std::vector<std::string>* Names, const std::string& Sel);
// The text of the selected line of list control Id, "" when none.
std::string ImexSelectedLine(WINDOW Win, int Id);
