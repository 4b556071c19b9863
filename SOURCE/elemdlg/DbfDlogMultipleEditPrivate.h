// What the two files of the multiple-record editor share.
#pragma once

#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/catalogs/DbfDlog.h"

#include <string>

// The question's buttons: the first (Cancel) keeps the dialog open, the
// third (go on) takes the entry as it is.
inline constexpr int DBFMULTIEDIT_TXT_CANCEL = 214;
inline constexpr int DBFMULTIEDIT_TXT_GOON = 760;
inline constexpr int DBFMULTIEDIT_GOON = 2;

// The key of record rec in the catalogue's sorted view (the entry's name),
// or its name field when preferName; trimmed.
inline std::string KeyOf(CDbfDlog& dlg, int32_t rec, int preferName = 0)
{
    char key[256] = {};
    if (dlg.mSortDBF)
        dlg.mSortDBF->GetKey(rec, key, preferName);
    return TrimBlanks(key);
}
