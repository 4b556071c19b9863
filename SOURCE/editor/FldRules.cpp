// The field-content rules: the catalogue key lists for the fields that
// hold a catalogue key; no other rules or lists are defined yet.
#include "SOURCE/editor/FldRules.h"

#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/DlogRegistry.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <filesystem>

namespace {

// The catalogue whose keys field `fld` of `type` holds, when its list can
// be shown: the table file exists and its selection dialog opens. A typed
// character (kind 0) does not open the list of a catalogue that is kept
// out of the editor's lists.
CTypeTableDef* KeyListOfFld(int type, int16_t fld, int kind)
{
    CTypeTableDef* def = FindTypeTableForTagFld(int16_t(type), fld, nullptr);
    if (!def || (kind == 0 && (def->mAttribs & TT_NOSELLIST)))
        return nullptr;
    const int dlg = def->mSelectDlgResID;
    if (!dlg || !(def->IsDlgRes(dlg) || IsDlogAvailable(dlg)))
        return nullptr;
    char path[512] = {};
    std::error_code ec;
    return std::filesystem::is_regular_file(def->GetFileName(path), ec) ? def : nullptr;
}

} // namespace

int CheckFldContent(int, int32_t, int16_t, int)
{
    return 0;
}

int FldContentSelList(int type, int32_t, int16_t fld, char* text, int test, int kind)
{
    CTypeTableDef* def = KeyListOfFld(type, fld, kind);
    if (!def)
        return 0;
    if (test)
        return 1;
    gDlgData.Result = 0;
    (void)def->ChooseValue(int16_t(type), fld, text); // a tag field by construction
    return 1;
}

int FillDependentFlds(int, int32_t, int16_t, int)
{
    return 0;
}
