// Copying catalogue values into element records: the transfer test of a
// dependent field, the copy of a catalogue record into an element record
// or an element dialog, and the lookups of a catalogue entry by key.
#include "SOURCE/catalogs/TypeTableList.h"

#include "SOURCE/catalogs/DbfDlog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/CatalogueRec.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The catalogue field's text with blanks and tabs cut at both ends.
char* CatText(CDbObj& cat, int16_t fld, char* buf)
{
    return TrimBlanks(cat.GetText(fld, buf));
}

char* TrimRight(char* text)
{
    size_t end = std::strlen(text);
    while (end > 0 && text[end - 1] == ' ')
        text[--end] = '\0';
    return text;
}

// The open table of element type Typ; null when it has none.
CDbObj* ElemTable(int16_t Typ)
{
    if (!gNetzMngr || Typ <= 0 || Typ == kAnyMatchTyp)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(Typ));
    return mngr && mngr->HasDB() && mngr->HasOwnTableFile() ? mngr->DB() : nullptr;
}

// Puts Value into the element dialog's control of Field: a logical field
// checks its box (CtlBase + i + 3000) by the "true" letters, any other
// field sets the text of control CtlBase + i. 1, or 0 when the dialog has
// no control for the field.
int SetDlgFldValue(CDbObj& elem, CFldRef& field, const char* value, WINDOW dlgWin, CFldRef** ctlRefs, int ctlBase)
{
    int i = 0;
    while (ctlRefs[i] && ctlRefs[i] != &field && std::strcmp(ctlRefs[i]->Name(), field.Name()) != 0)
        ++i;
    if (!ctlRefs[i])
        return 0;
    const int16_t col = elem.CheckFldRef(field);
    if (col > 0 && elem.FldTyp(col) == 'L') {
        if (WINDOW box = xvt_win_get_ctl(dlgWin, ctlBase + i + 3000))
            xvt_ctl_set_checked(box, value[0] && TrueLetters().find(value[0]) != std::string::npos);
        return 1;
    }
    char text[256];
    std::snprintf(text, sizeof text, "%s", value);
    if (WINDOW ctl = xvt_win_get_ctl(dlgWin, ctlBase + i))
        xvt_vobj_set_title(ctl, OemUmlautsToAnsi(text));
    return 1;
}

} // namespace

int MustWriteDepFld(CDbObj* Elem, CFldRef* Fld, int Mode)
{
    if (!Fld) {
        AssertFailed("theRef", __FILE__, __LINE__);
        return 0;
    }
    if (Mode == 1)
        return 0;
    if (Mode != 2)
        return 1;
    const int16_t col = Elem ? Elem->CheckFldRef(*Fld) : 0;
    if (col <= 0)
        return 1;
    if (Elem->FldTyp(col) == 'N')
        return Elem->GetDouble(col) == 0.0 ? 1 : 0;
    char text[256];
    return IsBlankStr(Elem->GetText(col, text)) ? 1 : 0;
}

int CTypeTableDef::CopyDepFlds(int16_t Typ, CDbObj& Cat, CDbObj& Elem, WINDOW DlgWin, CFldRef** CtlRefs,
                               int CtlBase)
{
    for (int i = 0; i < mDepFldCount; ++i) {
        CFldRef* ref = GetDepFldRef(Typ, i, nullptr, 0);
        if (!ref)
            continue;
        const TypeTableDepFld& d = mDepFlds[size_t(i)];
        if (d.mListFldNo > Cat.FldCount()) {
            ReportInternalError("mDepFlds[i].mListFldNo <= Dbf->num_flds", i, mIDTag, __FILE__, __LINE__);
            return -1;
        }
        if (!MustWriteDepFld(&Elem, ref, d.mMode))
            continue;
        char text[256];
        if (CtlRefs) {
            SetDlgFldValue(Elem, *ref, CatText(Cat, d.mListFldNo, text), DlgWin, CtlRefs, CtlBase);
            continue;
        }
        const int16_t col = Elem.CheckFldRef(*ref);
        if (col <= 0)
            continue;
        if (Elem.FldTyp(col) == 'N' && Cat.FldTyp(d.mListFldNo) == 'N')
            Elem.PutDouble(col, Cat.GetDouble(d.mListFldNo));
        else
            Elem.PutText(col, CatText(Cat, d.mListFldNo, text));
    }
    return 1;
}

int CTypeTableDef::FillDepFlds(int16_t Typ, int32_t ElemRec, int32_t CatRec, int WriteTag, WINDOW DlgWin,
                               CFldRef** CtlRefs, int CtlBase)
{
    if (mDepFldCount == 0)
        return 0;
    // A built-in entry has no record to copy from.
    if (CatRec < 0)
        return 0;
    char path[512];
    std::unique_ptr<CDbObj> cat = OpenCatalogueRecord(GetFileName(path), CatRec);
    if (!cat)
        return 0;
    CDbObj* elem = ElemTable(Typ);
    if (!elem) {
        AssertFailed("theDB", __FILE__, __LINE__);
        return -1;
    }
    if (elem->CurRec() != ElemRec && elem->ReadRec(ElemRec) < 0)
        return -1;
    CFldRef tag;
    if (WriteTag && !CtlRefs && HasMatch(Typ, tag) && elem->CheckFldRef(tag) > 0) {
        char key[256];
        elem->PutText(tag.FldNo(), TrimRight(cat->GetText(mIDFld, key)));
    }
    if (CopyDepFlds(Typ, *cat, *elem, DlgWin, CtlRefs, CtlBase) < 0)
        return -1;
    if (!CtlRefs && elem->Flush() < 0)
        return -1;
    return 1;
}

int CTypeTableDef::MatchByKey(int16_t Typ, int32_t ElemRec, const char* Key)
{
    const int32_t rec = FindRecByKey(Key);
    if (rec < 0)
        return 0;
    return FillDepFlds(Typ, ElemRec, rec, 0, NULL_WIN, nullptr, 0);
}

namespace {

// Opens the table file read-only: 1 open, 0 missing, -1 reported failure.
int OpenTableFile(const CTypeTableDef& def, CDbObj& table)
{
    char path[512];
    def.GetFileName(path);
    std::error_code ec;
    if (!path[0] || !std::filesystem::is_regular_file(path, ec))
        return 0;
    if (table.Open(path, 1) != 0) {
        ReportFileError(nullptr, path);
        return -1;
    }
    return 1;
}

} // namespace

int32_t CTypeTableDef::FindRecByKey(const char* Key)
{
    if (mDlogObj) {
        const CSortDBF* view = mDlogObj->GetSortDBF();
        if (!view) {
            AssertFailed("mDlogObj->GetSortDBF()", __FILE__, __LINE__);
            return -1;
        }
        return view->FindRecByKey(Key);
    }
    CDbObj table;
    if (OpenTableFile(*this, table) <= 0 || mIDFld <= 0 || mIDFld > table.FldCount())
        return -1;
    char text[256];
    for (int32_t rec = 0; rec < table.RecCount(); ++rec) {
        if (table.ReadRec(rec) < 0)
            return -1;
        if (!table.GetDel() && strcasecmp(CatText(table, mIDFld, text), Key ? Key : "") == 0)
            return rec;
    }
    return -1;
}

namespace {

// The text with blanks and tabs cut at both ends.
std::string Trimmed(const char* text)
{
    std::string s(text);
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

} // namespace

int CTypeTableDef::KeyToName(char* Text)
{
    if (!(mAttribs & TT_KEYTONAME))
        return 0;
    const std::string key = Trimmed(Text);
    for (int i = 0; mBuiltInNames && mBuiltInNames[i]; ++i) {
        const char* entry = mBuiltInNames[i];
        const char* tab = std::strchr(entry, '\t');
        if (tab && Trimmed(std::string(entry, size_t(tab - entry)).c_str()) == key) {
            std::snprintf(Text, 256, "%s", tab + 1);
            return 1;
        }
    }
    if (mIDFld == 0 || mNameFld == 0)
        return 0;
    if (mKeyNameCache.empty()) {
        CDbObj table;
        const int open = OpenTableFile(*this, table);
        if (open <= 0)
            return -1;
        char k[256];
        char n[256];
        const int16_t flds = int16_t(table.FldCount());
        for (int32_t rec = 0; mIDFld <= flds && mNameFld <= flds && rec < table.RecCount(); ++rec) {
            if (table.ReadRec(rec) < 0)
                break;
            CatText(table, mIDFld, k);
            CatText(table, mNameFld, n);
            if (k[0] && n[0])
                mKeyNameCache.emplace(k, n);
        }
    }
    const auto found = mKeyNameCache.find(key);
    if (found == mKeyNameCache.end())
        return 0;
    std::snprintf(Text, 256, "%s", found->second.c_str());
    return 1;
}

int CTypeTableDef::ListKeys(std::vector<std::string>& Keys)
{
    Keys.clear();
    CDbObj table;
    if (OpenTableFile(*this, table) <= 0 || mIDFld <= 0 || mIDFld > table.FldCount()) {
        TraceMsg(0, "Catalogue %s: its keys cannot be read\n", mIDTag);
        return -1;
    }
    char text[256];
    for (int32_t rec = 0; rec < table.RecCount(); ++rec) {
        if (table.ReadRec(rec) < 0)
            return -1;
        Keys.emplace_back(table.GetDel() ? "" : CatText(table, mIDFld, text));
    }
    return 0;
}

int CTypeTableDef::CopyToObj(int RecNo, CGraficObjwDB* Obj, WINDOW Dlg)
{
    if (Dlg != NULL_WIN) {
        TraceMsg(0, "Catalogue %s: record %d not copied, dialog controls cannot be filled here\n", mIDTag, RecNo);
        return -1;
    }
    if (!Obj || !Obj->HasDB() || !Obj->DB()->HasFile() || Obj->GoToRec() != 0) {
        TraceMsg(0, "Catalogue %s: record %d not copied, the object has no record\n", mIDTag, RecNo);
        return -1;
    }
    char path[512];
    std::unique_ptr<CDbObj> cat = OpenCatalogueRecord(GetFileName(path), RecNo);
    if (!cat) {
        TraceMsg(0, "Catalogue %s: record %d not in \"%s\"\n", mIDTag, RecNo, path);
        return -1;
    }
    return CopyDepFlds(int16_t(Obj->MngrIndex()), *cat, *Obj->DB(), NULL_WIN, nullptr, 0) < 0 ? -1 : 0;
}

int CTypeTableDef::CopyCurEntry(CGraficObjwDB* Obj)
{
    if (mCurValue[0] == '\0')
        return 0;
    const int32_t rec = FindRecByKey(mCurValue);
    if (rec < 0) {
        TraceMsg(0, "Catalogue %s: entry \"%s\" not in its table\n", mIDTag, mCurValue);
        return -1;
    }
    return CopyToObj(rec, Obj, NULL_WIN);
}

CDbObj* TypeTableElemTable(int16_t Typ)
{
    return ElemTable(Typ);
}

int TypeTableSetDlgFldValue(CDbObj& Elem, CFldRef& Field, const char* Value, WINDOW DlgWin, CFldRef** CtlRefs,
                            int CtlBase)
{
    return SetDlgFldValue(Elem, Field, Value, DlgWin, CtlRefs, CtlBase);
}
