// The multiple-record editor of catalogue dialogs: the list of the record
// numbers (4-byte records) that one record dialog edits together, sorted by
// their line texts, with the record dialog as the list's own edit dialog.
// The class fixes the list's switches and record size; moving between the
// records, storing them and their line texts come with the catalogue
// dialogs that use it.
#pragma once

#include "SOURCE/dialogs/StructListAndEditDlg.h"

inline constexpr int DBFMULTIEDIT_REC_SIZE = 4;

class CDbfDlogMultipleEdit : public CStructListAndEditDlg {
public:
    // The list's name and the record dialog that edits its entries.
    CDbfDlogMultipleEdit(const char* Name, int EditDlogNo);
};
