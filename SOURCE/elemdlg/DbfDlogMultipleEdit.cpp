// The multiple-record editor's list.
#include "SOURCE/elemdlg/DbfDlogMultipleEdit.h"

namespace {
constexpr int kMultiEditNameFieldSize = 32;
} // namespace

// No nested lists, sorted, names not checked, an editor.
CDbfDlogMultipleEdit::CDbfDlogMultipleEdit(const char* Name, int EditDlogNo)
    : CStructListAndEditDlg(Name, kMultiEditNameFieldSize, DBFMULTIEDIT_REC_SIZE, 0, EditDlogNo, 1, 0, 1)
{
}
