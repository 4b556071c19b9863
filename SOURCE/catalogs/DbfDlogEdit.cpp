// What the catalogue dialog does to entries: Up, Down and Copy (a group
// entry copied whole), New, Delete and Undelete with the check of the
// entry's uses, Import from another table file, and Edit through the
// record dialog with the checks of the key's length and uniqueness and the
// stamp of the change.
#include "SOURCE/catalogs/DbfDlog.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/DbfDlogPrivate.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/conflists/UserList.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/elemdlg/DbfDlogMultipleEdit.h"
#include "SOURCE/dialogs/ResDialogs.h"
#include "SOURCE/imex/DbfImport.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Controls.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/FileDialogs.h"
#include "platform/kit/ListRows.h"
#include "platform/kit/Window.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;
constexpr int kUp = 6;
constexpr int kCopy = 8;
constexpr int kFirstFldCtl = 100;
constexpr int kTxtKeyTooLong = 1408;
constexpr int kTxtNotUnique = 2838;
constexpr int kTxtInUse = 3825;
constexpr int kTxtImportTitle = 2547;
constexpr int kTxtCancelBtn = 214;
constexpr int kTxtGoOnBtn = 760;
constexpr const char* kCopySuffix = " copy";
constexpr const char* kNewEntryLine = "New Entry";

WINDOW sEditDlg = NULL_WIN;

std::string Trimmed(const char* text)
{
    std::string s = text;
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

} // namespace

WINDOW CurDbfEditDlg()
{
    return sEditDlg;
}

long DbfEditDlgCallback(WINDOW win, EVENT* ev)
{
    auto* d = reinterpret_cast<CDbfDlog*>(xvt_vobj_get_data(win));
    if (ev->type == E_CREATE)
        sEditDlg = win;
    if (ev->type == E_DESTROY)
        sEditDlg = NULL_WIN;
    return d ? d->EditEventHandler(win, ev) : 0;
}

int CDbfDlog::CopyRecord(int32_t Src, const char* NewName, char* NewID)
{
    const uint32_t size = mDB->RecSize();
    std::vector<char> buf(size);
    if (mDB->ReadRec(Src) < 0 || mDB->GetRecBuf(buf.data(), int(size)) != 0 || mDB->Append(0, 0) != 0)
        return -1;
    const int32_t t = mDB->RecCount() - 1;
    if (mDB->ReadRec(t) < 0 || mDB->SetRecBuf(buf.data(), int(size)) != 0 || mDB->RewriteRec() != 0)
        return -1;
    if (!NewID[0] && mIDFldNo > 0 && mIDFldNo != mNameFldNo)
        NewIDText(NewID);
    if (mDB->ReadRec(t) < 0)
        return -1;
    mDB->PutText(mNameFldNo, NewName);
    if (NewID[0])
        mDB->PutText(mIDFldNo, NewID);
    return mDB->Flush() < 0 ? -1 : 0;
}

void CDbfDlog::MoveOrCopy(WINDOW dlg, int ctl)
{
    const WINDOW list = ListWin(dlg);
    const int32_t s = mSortDBF->SelectedRec(list);
    if (s < 0 || !Writable())
        return;
    char key[256];
    mSortDBF->GetKey(s, key, 0);
    const int32_t count = mDB->RecCount();
    if (ctl == kCopy) {
        char text[256];
        mDB->ReadRec(s);
        std::string name = Trimmed(mDB->GetText(mNameFldNo, text));
        if (name.empty() && mIDFldNo > 0)
            name = Trimmed(mDB->GetText(mIDFldNo, text));
        name += kCopySuffix;
        char id[32] = {};
        if (CopyRecord(s, name.c_str(), id) != 0) {
            ReportFileError(nullptr, mPath);
            return;
        }
        if (mAttribs & DBFDLG_GROUP) {
            char other[256];
            for (int32_t r = 0; r < count; ++r) {
                if (r == s || strcasecmp(mSortDBF->GetKey(r, other, 0), key) != 0)
                    continue;
                if (CopyRecord(r, name.c_str(), id) != 0) {
                    ReportFileError(nullptr, mPath);
                    return;
                }
            }
        }
        Edit(dlg, 1);
        return;
    }
    const int32_t t = ctl == kUp ? s - 1 : s + 1;
    if (t < 0 || t >= count)
        return;
    const uint32_t size = mDB->RecSize();
    std::vector<char> p1(size), p2(size);
    if (mDB->ReadRec(s) < 0 || mDB->GetRecBuf(p1.data(), int(size)) != 0 || mDB->ReadRec(t) < 0 ||
        mDB->GetRecBuf(p2.data(), int(size)) != 0)
        return;
    if (mDB->SetRecBuf(p1.data(), int(size)) != 0 || mDB->RewriteRec() != 0 || mDB->ReadRec(s) < 0 ||
        mDB->SetRecBuf(p2.data(), int(size)) != 0 || mDB->RewriteRec() != 0) {
        ReportFileError(nullptr, mPath);
        return;
    }
    for (int32_t rec : {s, t})
        mSortDBF->BuildLine(list, mSortDBF->LineOfRec(rec, nullptr), rec, 1, nullptr, 0, nullptr);
    xvt_list_set_sel(list, mSortDBF->LineOfRec(t, nullptr), true);
}

void CDbfDlog::NewEntry(WINDOW dlg)
{
    if (!Writable())
        return;
    if (mDB->Append(0, 0) != 0) {
        ReportFileError(nullptr, mPath);
        return;
    }
    const int32_t rec = mDB->RecCount() - 1;
    InitNewRec(rec);
    if (mIDFldNo > 0 && mIDFldNo != mNameFldNo) {
        char id[32];
        NewIDText(id);
        mDB->ReadRec(rec);
        mDB->PutText(mIDFldNo, id);
        if (mDB->Flush() < 0) {
            ReportFileError(nullptr, mPath);
            return;
        }
    }
    Edit(dlg, 1);
}

int CDbfDlog::EditCheckKeyLength(int32_t Rec)
{
    CTypeTableDef* def = mTypeTableIndex >= 0 ? gTypeTableList[size_t(mTypeTableIndex)] : nullptr;
    if (!def)
        return 1;
    int16_t typ = 0, fld = 0;
    char key[256];
    mSortDBF->GetKey(Rec, key, 0);
    if (def->FirstTagFld(&typ, &fld) && gNetzMngr) {
        CKyxObjArr* mngr = gNetzMngr->Obj(uint16_t(typ));
        CDbObj* table = mngr ? mngr->DB() : nullptr;
        if (table && int(std::strlen(key)) > table->FldLen(fld, 1) &&
            AskOkCancel(GetStr1(kTxtKeyTooLong), key, table->FldLabel(fld), table->FileName()) != 1)
            return 0;
    }
    def->ClearKeyCache();
    return 1;
}

int CDbfDlog::EditCheckUnique(int32_t Rec)
{
    if (mAttribs & (DBFDLG_NOUNIQUE | DBFDLG_GROUP))
        return 1;
    char text[256];
    mDB->ReadRec(Rec);
    const std::string name = Trimmed(mDB->GetText(mNameFldNo, text));
    for (int32_t r = 0; r < mDB->RecCount(); ++r) {
        if (r == Rec || mDB->ReadRec(r) < 0 || mDB->GetDel())
            continue;
        if (strcasecmp(Trimmed(mDB->GetText(mNameFldNo, text)).c_str(), name.c_str()) == 0)
            return AskOkCancel(GetStr1(kTxtNotUnique), name.c_str()) == 1 ? 1 : 0;
    }
    return 1;
}

void CDbfDlog::StampRecord(int32_t Rec)
{
    const int16_t day = mDB->FldNo("LASTMODI");
    const int16_t user = mDB->FldNo("USERNAME");
    if (day <= 0 && user <= 0)
        return;
    mDB->ReadRec(Rec);
    if (day > 0) {
        if (mDB->FldIsNum(day, 0)) {
            mDB->PutDouble(day, double(dbftoday()));
        } else {
            char text[32];
            std::snprintf(text, sizeof text, "%d", int(dbftoday()));
            mDB->PutText(day, text);
        }
    }
    if (user > 0)
        mDB->PutText(user, gCurUserName);
    if (mDB->Flush() < 0)
        ReportFileError(nullptr, mPath);
}

void CDbfDlog::Edit(WINDOW dlg, int newEntry)
{
    const WINDOW list = ListWin(dlg);
    int32_t rec = mSortDBF->SelectedRec(list);
    if (newEntry)
        rec = mDB->RecCount() - 1;
    if (rec < 0 || !Writable())
        return;
    mCurRec = rec;
    const bool sorted = (mAttribs & DBFDLG_SORTED) != 0;
    const bool placeholder = newEntry && !sorted && (mAttribs & DBFDLG_EMPTYLINE);
    if (newEntry && !sorted && !placeholder) {
        const int line = mSortDBF->LineOfRec(rec, nullptr);
        mSortDBF->BuildLine(list, line, rec, line < xvt_list_count_all(list), nullptr, 0, nullptr);
        xvt_list_set_sel(list, line, true);
    } else if (newEntry && sorted) {
        // The sorted view takes the new record in at its place.
        (void)mSortDBF->FillList(list, 1, mSortDBF->mBlankFirst, CurDbfFilter(), nullptr);
        if (const int line = mSortDBF->LineOfRec(rec, nullptr); line >= 0)
            xvt_list_set_sel(list, line, true);
    }
    for (;;) {
        if (mAttribs & DBFDLG_GROUP) {
            // The records of the entry are edited together.
            gDlgData.Result = kCancel;
            CDbfDlogMultipleEdit multi(this, rec);
            (void)multi.RunEditDlog(nullptr, 0);
        } else {
            gDlgData.Result = kOk;
            if (CreateResDlg(mEditDlgResID, WD_MODAL, EM_ALL, DbfEditDlgCallback,
                             long(reinterpret_cast<intptr_t>(this))) == NULL_WIN) {
                xvt_dm_post_error("Unable to create Dialog!");
                gDlgData.Result = kCancel;
            } else {
                EndUnansweredDialog(CurDbfEditDlg);
            }
        }
        xvt_scr_set_focus_vobj(xvt_win_get_ctl(dlg, kOk));
        if (gDlgData.Result == kCancel)
            return;
        if (placeholder) {
            const int i = mSortDBF->LineOfRec(rec, nullptr);
            if (i != xvt_list_count_all(list)) {
                AssertFailed("i == xvt_list_count_all(LISTBOXWIN)", __FILE__, __LINE__);
                return;
            }
            xvt_list_add(list, -1, kNewEntryLine);
            xvt_list_set_sel(list, i, true);
        }
        const int sel = xvt_list_get_sel_index(list);
        // A new record that the filter hides has no line; the sorted view
        // finds its place below.
        if (sel == -1 && !(newEntry && sorted)) {
            AssertFailed("i != -1", __FILE__, __LINE__);
            return;
        }
        mSortDBF->Refresh(list, sel, CurDbfFilter());
        if (const int line = mSortDBF->LineOfRec(rec, nullptr); sorted && line >= 0)
            xvt_list_set_sel(list, line, true);
        if (!EditCheckKeyLength(rec) || !EditCheckUnique(rec))
            continue;
        break;
    }
    StampRecord(rec);
}

void CDbfDlog::Delete(WINDOW dlg)
{
    const WINDOW list = ListWin(dlg);
    const int32_t s = mSortDBF->SelectedRec(list);
    if (s < 0 || !Writable() || !MayDelete(s))
        return;
    mDB->ReadRec(s);
    const bool deleted = mDB->GetDel() == 0;
    char key[256];
    mSortDBF->GetKey(s, key, 0);
    std::vector<int32_t> recs = {s};
    if (mAttribs & DBFDLG_GROUP) {
        char other[256];
        for (int32_t r = 0; r < mDB->RecCount(); ++r)
            if (r != s && strcasecmp(mSortDBF->GetKey(r, other, 0), key) == 0)
                recs.push_back(r);
    }
    for (int32_t r : recs) {
        mDB->ReadRec(r);
        if (deleted)
            mDB->SetDel();
        else
            mDB->ClearDel();
        if (mDB->Flush() < 0) {
            ReportFileError(nullptr, mPath);
            return;
        }
    }
    if (mAttribs & DBFDLG_GROUP) {
        const int line = xvt_list_get_sel_index(list);
        (void)mSortDBF->FillList(list, 1, mSortDBF->mBlankFirst, CurDbfFilter(), nullptr);
        xvt_list_set_sel(list, std::min(line, xvt_list_count_all(list) - 1), true);
    } else {
        const int line = mSortDBF->LineOfRec(s, nullptr);
        mSortDBF->BuildLine(list, line, s, 1, nullptr, 0, nullptr);
    }
    if (mTypeTableIndex >= 0)
        if (CTypeTableDef* def = gTypeTableList[size_t(mTypeTableIndex)])
            def->ClearKeyCache();
}

int CDbfDlog::MayDelete(int32_t rec)
{
    if (mTypeTableIndex < 0)
        return 1;
    CTypeTableDef* def = mTypeTableIndex < TABLELISTCOUNT ? gTypeTableList[size_t(mTypeTableIndex)] : nullptr;
    if (!def) {
        AssertFailed("TableDef", __FILE__, __LINE__);
        return -1;
    }
    char key[256];
    mSortDBF->GetKey(rec, key, 0);
    const int32_t uses = def->CountUses(key);
    if (uses <= 0)
        return 1;
    return Ask4Dlog(GetStr1(kTxtCancelBtn), GetStr2(kTxtGoOnBtn), nullptr, nullptr, GetStr3(kTxtInUse), key,
                    int(uses)) == 1
               ? 1
               : 0;
}

void CDbfDlog::Import(WINDOW dlg)
{
    if (!Writable())
        return;
    FileSpec spec;
    std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", gApplSetup.MASTERDir.c_str());
    std::snprintf(spec.type, sizeof spec.type, "%s", "(*.dbf;*.tbl)");
    if (xvt_dm_post_file_open(&spec, GetStr1(kTxtImportTitle)) != FL_CHOSEN)
        return;
    const std::string source = (std::filesystem::path(spec.dirPath) / spec.name).string();
    if (DbfImportIntoTable(mDB.get(), mNameFldNo, mIDFldNo, source.c_str(), nullptr) == 1)
        (void)mSortDBF->FillList(ListWin(dlg), 1, mSortDBF->mBlankFirst, CurDbfFilter(), nullptr);
}

long CDbfDlog::EditEventHandler(WINDOW win, EVENT* ev)
{
    switch (ev->type) {
    case E_CREATE:
        for (const int16_t* n = mEditFlds; n && *n; ++n) {
            const WINDOW ctl = xvt_win_get_ctl(win, kFirstFldCtl + *n);
            if (!ctl || !mDB)
                continue;
            char text[256] = {};
            mDB->ReadRec(mCurRec);
            mDB->GetText(*n, text);
            xvt_vobj_set_title(ctl, OemUmlautsToAnsi(TrimBlanks(text)));
            if (!mDB->HasFile())
                AssertFailed("mDB->HasFile()", __FILE__, __LINE__);
            else if (mDB->FldNoValid(*n, 1))
                kit::SetEditTextLimit(ctl, long(mDB->FldLen(*n, 1)));
        }
        break;
    case E_CONTROL:
        if (ev->v.ctl.id == kOk) {
            for (const int16_t* n = mEditFlds; n && *n && mDB; ++n) {
                const WINDOW ctl = xvt_win_get_ctl(win, kFirstFldCtl + *n);
                if (!ctl)
                    continue;
                char text[256] = {};
                xvt_vobj_get_title(ctl, text, sizeof text);
                AnsiUmlautsToOem(text);
                mDB->ReadRec(mCurRec);
                if (mDB->FldIsNum(*n, 0)) {
                    StrReplaceChar(text, ',', '.');
                    mDB->PutDouble(*n, std::strtod(text, nullptr));
                } else {
                    mDB->PutText(*n, text);
                }
            }
            if (mDB && mDB->CheckOutOfDate() < 0)
                ReportFileError(nullptr, mPath);
            gDlgData.Result = kOk;
            xvt_vobj_destroy(win);
        } else if (ev->v.ctl.id == kCancel) {
            gDlgData.Result = kCancel;
            xvt_vobj_destroy(win);
        }
        break;
    case E_CLOSE:
        gDlgData.Result = kCancel;
        xvt_vobj_destroy(win);
        break;
    default:
        break;
    }
    return 1;
}
