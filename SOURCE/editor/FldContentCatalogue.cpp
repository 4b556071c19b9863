// The list of fields served by a catalogue table: a tag field holds the key
// of a catalogue row, and the row's values fill the dependent fields of the
// record. A dependent field offers the same rows and sets the tag.
#include "SOURCE/editor/FldContentList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/dialogs/DlogRegistry.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiMngr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// The column of the tag field that belongs to dependent field fld; 0 when
// the element table has no such column.
int16_t TagColumnOfDependent(CTypeTableDef* def, int type, int16_t fld)
{
    CKyxDbObj* db = EdiTableOf(type);
    CFldRef tag;
    if (!db || !def->DepFldTagRef(int16_t(type), db->FldName(fld), &tag))
        return 0;
    return std::max<int16_t>(tag.GetFldNo(uint16_t(type)), 0);
}

// The catalogue serving field fld of type: by its tag field, else, when
// dependent fields are allowed, by a dependent field whose tag column the
// element table has (without it the field is edited like any other). A
// catalogue kept out of the lists serves no field unless dependent fields
// are allowed. Its rows must be there to be offered: the table file exists
// and its selection dialog can be made.
CTypeTableDef* CatalogueOfFld(int type, int16_t fld, int allowDependent)
{
    CTypeTableDef* def = FindTypeTableForTagFld(int16_t(type), fld, nullptr);
    if (def && !allowDependent && (def->mAttribs & TT_NOSELLIST))
        return nullptr;
    if (!def && allowDependent) {
        def = FindTypeTableForDepFld(int16_t(type), fld, nullptr);
        if (def && TagColumnOfDependent(def, type, fld) == 0)
            return nullptr;
    }
    if (!def)
        return nullptr;
    const int dlg = def->mSelectDlgResID;
    if (!dlg || !(def->IsDlgRes(dlg) || IsDlogAvailable(dlg)))
        return nullptr;
    char path[512] = {};
    std::error_code ec;
    return std::filesystem::is_regular_file(def->GetFileName(path), ec) ? def : nullptr;
}

// The tag field that belongs to dependent field fld; 0 after the internal
// error when the catalogue has none.
int16_t TagOfDependent(CTypeTableDef* def, int type, int16_t fld)
{
    const int16_t tag = TagColumnOfDependent(def, type, fld);
    if (tag == 0)
        AssertFailed("p->FindMatchingTagForDependentFld(Typ, depFld, tagFld)", __FILE__, __LINE__);
    return tag;
}

// Field fld of record rec, without its trailing blanks.
bool ReadRecFld(int type, int32_t rec, int16_t fld, char* text)
{
    CKyxDbObj* db = EdiOpenTableOf(type);
    text[0] = '\0';
    if (!db || rec < 0 || rec >= db->RecCount() || db->ReadRec(rec) < 0)
        return false;
    db->GetText(fld, text);
    for (size_t n = std::strlen(text); n > 0 && text[n - 1] == ' '; --n)
        text[n - 1] = '\0';
    return true;
}

} // namespace

bool CTableDefFldList::Matches(int type, int16_t fld, int32_t recPlus1, int flag)
{
    CTypeTableDef* def = CatalogueOfFld(type, fld, flag);
    if (!def)
        return false;
    if (recPlus1 <= 0 || def->IsTagFld(int16_t(type), fld))
        return true;
    const int16_t tag = TagOfDependent(def, type, fld);
    char value[FLDCONTENT_TEXTSIZE] = {};
    return tag > 0 && ReadRecFld(type, recPlus1 - 1, tag, value) && !IsBlankText(value);
}

void CTableDefFldList::Choose(int type, int16_t fld, int32_t recPlus1, char* text, int extra)
{
    CTypeTableDef* def = CatalogueOfFld(type, fld, extra);
    if (!def)
        return;
    const bool dependent = !def->IsTagFld(int16_t(type), fld);
    const int16_t tag = dependent ? TagOfDependent(def, type, fld) : fld;
    const int32_t rec = recPlus1 - 1;
    if (tag <= 0 || (dependent && !ReadRecFld(type, rec, tag, text)))
        return;
    (void)def->ChooseValue(int16_t(type), tag, text);
    if (!dependent || gDlgData.Result != 1 || gDlgData.SelRec == -1)
        return;
    // The chosen row sets the record's tag and fills its dependent fields;
    // the caller gets the dependent field's new value.
    CKyxDbObj* db = EdiOpenTableOf(type);
    if (!db || db->ReadRec(rec) < 0)
        return;
    db->PutText(tag, text);
    if (db->RewriteRec() != 0) {
        gDlgData.Result = 2;
        return;
    }
    (void)ValueChanged(type, tag, recPlus1, text, 1, extra);
    (void)ReadRecFld(type, rec, fld, text);
}

bool CTableDefFldList::ToText(int type, int16_t fld, int32_t, char* text)
{
    CTypeTableDef* def = CatalogueOfFld(type, fld, 0);
    return def && def->IsTagFld(int16_t(type), fld) && def->KeyToName(text) == 1;
}

bool CTableDefFldList::ValueChanged(int type, int16_t fld, int32_t recPlus1, const char* text, int fromChoice,
                                    int extra)
{
    CTypeTableDef* def = CatalogueOfFld(type, fld, extra);
    const int32_t rec = recPlus1 - 1;
    if (!def || rec < 0)
        return false;
    if (fromChoice && gDlgData.SelRec == -1) {
        char key[FLDCONTENT_TEXTSIZE] = {};
        const int16_t tag = def->IsTagFld(int16_t(type), fld) ? fld : TagOfDependent(def, type, fld);
        if (tag == fld)
            std::snprintf(key, sizeof key, "%s", text ? text : "");
        else if (tag <= 0 || !ReadRecFld(type, rec, tag, key))
            return false;
        return def->MatchByKey(int16_t(type), rec, key) > 0;
    }
    return def->FillDepFlds(int16_t(type), rec, gDlgData.SelRec, 0, NULL_WIN, nullptr, 0) > 0;
}
