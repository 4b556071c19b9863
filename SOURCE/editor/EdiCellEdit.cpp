// Editing a cell in place: the one-line edit box over the current cell, the
// key filter that decides which characters a field takes, the end of the
// edit (commit or cancel), the check of the typed value with the repeated
// question until it is valid or cancelled, and the storing of the value
// with its undo step, its local ID, the object's redraw, the dependent
// fields and the records that refer to it.
#include "SOURCE/editor/EdiCellEdit.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/KyxUtil.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/HiLight.h"
#include "SOURCE/edit/UndoStep.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "SOURCE/editor/EdiWin.h"
#include "SOURCE/editor/FldContentList.h"
#include "SOURCE/editor/FldRules.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/LayerAssign.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/DefaultFldDef.h"
#include "SOURCE/views/StatusBar.h"
#include "platform/kit/Draw.h"
#include "platform/kit/TextEdit.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

namespace {

constexpr uint32_t kFldUtcTime = 0x100000;
// "\"%s\" is not a number."
constexpr int kTxtNotANumber = 1659;
constexpr uint32_t kFldModifyViewAll = 0x400000;
constexpr unsigned long kEditBoxAttrs = 0x888;
constexpr int kTxtCannotMakeBox = 1402;
constexpr int kTxtNotEditable = 3342;
constexpr int kTxtUndoTitle = 3337;
constexpr int kTxtListKind0 = 1699;
constexpr int kTxtListKind1 = 3122;
constexpr int kStampWidth = 19;
constexpr size_t kBufSize = 256;
constexpr std::string_view kNumericChars = "1234567890.,eE+- ";
constexpr std::string_view kStampChars = "1234567890:.- ";
// The fields that place an element: moving them moves the drawn object.
constexpr std::array<std::string_view, 11> kPlacingFlds = {"XRECHTS", "YHOCH", "XRECHTS2", "YHOCH2",
                                                            "X_SCHEMA", "Y_SCHEMA", "X_SCHEMA2", "Y_SCHEMA2",
                                                            "X1", "Y1", "TYP"};

uint32_t FldFlags(CKyxDbObj* db, int16_t fld)
{
    const OneObjFld* d = db->FldDesc(fld);
    return d ? d->Flags : 0;
}

// The element object of a record when the type's objects are in memory.
CGraficObjwDB* RecObj(int type, int32_t rec)
{
    CKyxObjArr* mngr = EdiMngrOf(type);
    if (!mngr || !mngr->Desc() || !mngr->Desc()->HasObjects() || !mngr->DataInMem() || rec < 0 ||
        rec >= mngr->Count())
        return nullptr;
    return dynamic_cast<CGraficObjwDB*>(mngr->GetObj(rec + 1));
}

// Whether the record's layer is write-protected: the state of its object
// in memory, else the layer its LAYER column names.
bool RecLayerLocked(int type, int32_t rec)
{
    CKyxObjArr* mngr = EdiMngrOf(type);
    if (rec < 0 || !mngr || !mngr->Desc() || !mngr->Desc()->HasObjects() || !mngr->mFldMap)
        return false;
    if (mngr->DataInMem()) {
        const CGraficObjwDB* obj = RecObj(type, rec);
        return obj && (obj->mLayerWord & LAYER_LOCKED);
    }
    CKyxDbObj* db = EdiTableOf(type);
    if (!db || !db->HasFile() || db->CheckFldRef(mngr->mFldMap->Layer()) <= 0 || db->ReadRec(rec) < 0)
        return false;
    char label[kBufSize] = {};
    std::snprintf(label, sizeof label, "%s %d", mngr->Desc()->Caption(), int(rec + 1));
    uint32_t state = 0;
    return GetRecLayerState(&state, db, mngr->mFldMap.get(), label) && (state & LAYER_LOCKED);
}

bool IsPlacingFld(CKyxDbObj* db, int16_t fld)
{
    const char* name = db->FldName(fld);
    return name && std::find(kPlacingFlds.begin(), kPlacingFlds.end(), std::string_view(name)) != kPlacingFlds.end();
}

// The text of the box's one paragraph, at most `width` bytes.
std::string BoxText(TXEDIT box, int width)
{
    char buf[kBufSize] = {};
    if (!xvt_tx_get_line(box, 0, 0, buf, long(sizeof buf)))
        return {};
    std::string text = buf;
    if (width >= 0 && text.size() > size_t(width))
        text.resize(size_t(width));
    return text;
}

// Whether text is a whole number text: a sign, digits with at most one
// decimal point (a comma counts as one), and an exponent with its digits.
bool IsWholeNumberText(std::string_view text)
{
    size_t i = 0;
    const auto digits = [&text, &i] {
        const size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissa = digits();
    if (i < text.size() && (text[i] == '.' || text[i] == ','))
        ++i, mantissa += digits();
    if (mantissa == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    return i == text.size();
}

} // namespace

EdiFldKind EdiFldKindOf(CKyxDbObj* db, int16_t fld)
{
    EdiFldKind kind;
    kind.Stamp = (FldFlags(db, fld) & FLDDATETIMEFMT) != 0;
    kind.Numeric = db->FldIsNum(fld, 0) != 0;
    kind.Date = db->FldIsDate(fld) != 0;
    kind.Decimals = db->FldDec(fld);
    kind.Width = db->FldLen(fld, 0);
    if (kind.Stamp && kind.Width > 5)
        kind.Width = kStampWidth;
    return kind;
}

int EdiFilterCellKey(const EdiFldKind& kind, std::string_view text, size_t selStart, size_t selEnd, int* key,
                     const std::function<int(std::string&)>& fieldCheck)
{
    if (kind.Numeric && *key == ',')
        *key = '.';
    const char k = char(*key);
    if (kind.Stamp && kStampChars.find(k) == std::string_view::npos)
        return -1;
    if (kind.Numeric && !kind.Stamp && kNumericChars.find(k) == std::string_view::npos)
        return -1;
    selStart = std::min(selStart, text.size());
    selEnd = std::clamp(selEnd, selStart, text.size());
    std::string rest = std::string(text.substr(0, selStart)) + std::string(text.substr(selEnd));
    if (kind.Numeric && (k == '.' || k == ',') && rest.find_first_of(".,") != std::string::npos)
        return -1;
    std::string typed = rest;
    typed.insert(selStart, 1, k);
    if (kind.Numeric) {
        const size_t sep = typed.find_first_of(".,");
        if (sep != std::string::npos && int(typed.size() - sep - 1) > kind.Decimals)
            return -1;
    }
    if (!kind.Date && !kind.Stamp && fieldCheck && !fieldCheck(typed))
        return -1;
    return 0;
}

int ValidateFldInput(CKyxDbObj* db, int type, int32_t rec, int16_t fld, std::string& text, TXEDIT* slot)
{
    if (!db || !db->HasFile()) {
        AssertFailed("theDB.HasFile()", __FILE__, __LINE__);
        return -1;
    }
    char buf[kBufSize] = {};
    std::snprintf(buf, sizeof buf, "%s", text.c_str());
    TrimBlanks(buf);
    text = buf;
    if (IsBlankStr(buf))
        return 0;
    CGraficObjwDB* obj = type != 0 && rec >= 0 ? RecObj(type, rec) : nullptr;
    const uint32_t flags = FldFlags(db, fld);
    char msg[kBufSize] = {};
    bool valid = true;
    if (flags & FLDDATETIMEFMT) {
        char copy[kBufSize] = {};
        std::snprintf(copy, sizeof copy, "%s", buf);
        if (!gOptnEdi.ResolveTagFields)
            TimeStampToTextEx(copy, sizeof copy, (flags & kFldUtcTime) ? 1 : 0, 0);
        std::tm tm{};
        valid = ParseTimeText(copy, &tm, (flags & kFldUtcTime) ? 1 : 0, 1, msg) != 0;
    }
    if (valid && !(flags & FLDDATETIMEFMT) && EdiFldKindOf(db, fld).Numeric && !IsWholeNumberText(buf)) {
        // A number field takes no text that would be stored as its
        // numeric prefix or as 0.
        std::snprintf(msg, sizeof msg, GetStr1(kTxtNotANumber), buf);
        valid = false;
    }
    if (valid) {
        valid = (obj ? obj->CheckFldValue(fld, buf, 1, msg) : db->CheckFldValue(fld, buf, 1, msg)) != 0;
        if (valid && obj)
            (void)db->CheckFldValue(fld, buf, 1, nullptr); // the field's own form of the text
    }
    if (valid) {
        text = buf;
        return 0;
    }
    // The box stays on screen during the question, but no second end of
    // the edit may run meanwhile.
    const TXEDIT held = slot ? *slot : NULL_TXEDIT;
    if (slot)
        *slot = NULL_TXEDIT;
    const std::string saved = text;
    const int width = EdiFldKindOf(db, fld).Width;
    std::array<char, kBufSize> answer{};
    std::snprintf(answer.data(), answer.size(), "%s", saved.c_str());
    GetStringDlog(-1, answer.data(), std::min(width, int(kBufSize) - 1), 1, "%s", msg);
    gLastMoveKey = gStrDlogCancelled ? 1 : 0;
    text = gStrDlogCancelled ? saved : std::string(answer.data());
    if (slot)
        *slot = held;
    return -1;
}

int StoreFldInput(int type, int32_t rec, int16_t fld, const std::string& input, int fromList)
{
    CKyxDbObj* db = EdiTableOf(type);
    if (!db || !db->HasFile())
        return -1;
    char buf[kBufSize] = {};
    std::snprintf(buf, sizeof buf, "%s", input.c_str());
    const EdiFldKind kind = EdiFldKindOf(db, fld);
    if (!kind.Numeric)
        AnsiUmlautsToOem(buf);
    (void)db->CheckFldValue(fld, buf, 0, nullptr); // brings the text into the field's form
    const uint32_t flags = FldFlags(db, fld);
    if (gOptnEdi.ResolveTagFields && (flags & FLDDATETIMEFMT))
        NormalizeTimeText(buf, sizeof buf, (flags & kFldUtcTime) ? 1 : 0, 1, nullptr);

    CKyxObjArr* mngr = EdiMngrOf(type);
    CGraficObjwDB* obj = RecObj(type, rec);
    const bool moved = obj && IsPlacingFld(db, fld);
    (void)db->ReadRec(rec);
    char title[kBufSize] = {};
    std::snprintf(title, sizeof title, GetStr1(kTxtUndoTitle), db->FldLabel(fld));
    BeginUndoStep(title, uint16_t(fld));

    CFldRef* idRef = mngr && mngr->Desc() ? mngr->Desc()->LocalIDFld() : nullptr;
    const bool localId = idRef && db->CheckFldRef(*idRef) == fld && mngr->LocalIDIndex();
    char oldId[kBufSize] = {};
    if (localId) {
        db->GetText(fld, oldId);
        TrimBlanks(oldId);
        mngr->RemoveLocalID(oldId, rec + 1);
    }
    db->PutText(fld, buf);
    if (db->RewriteRec() != 0) {
        // Nothing was written: the old ID goes back, the record is read
        // again and the cell shows its old value.
        if (localId)
            mngr->AddLocalID(oldId, rec + 1, 0);
        (void)db->ReadRec(rec);
        EndUndoStep(1);
        EdiRecordChanged(type, rec);
        TraceMsg(0, "StoreFldInput: record %d of type %d could not be written\n", int(rec), type);
        return -1;
    }
    if (obj) {
        obj->RecordChanged(0); // erased as it was, read again, drawn anew
        obj->SetModified();
    }
    if (localId) {
        char newId[kBufSize] = {};
        db->GetText(fld, newId);
        TrimBlanks(newId);
        mngr->AddLocalID(newId, rec + 1, 1);
    }
    // A typed value has no list row behind it.
    if (!fromList)
        gDlgData.SelRec = -1;
    char stored[kBufSize] = {};
    db->GetText(fld, stored);
    TrimBlanks(stored);
    if (FldValueChanged(type, rec, fld, fromList, stored))
        EdiRecordChanged(type, rec);
    int32_t refRec = -1;
    if (const int16_t refType = db->XRefMngrOfFld(fld, &refRec, nullptr); refType > 0 && refRec >= 0)
        EdiRecordChanged(refType, refRec);
    if (moved)
        (void)UpdateChildObjs(dynamic_cast<CKyxDrawObj*>(obj));
    EndUndoStep(1);
    return 0;
}

int CanEditFld(int type, int32_t rec, int16_t fld, int quiet)
{
    CKyxDbObj* db = EdiTableOf(type);
    if (!db)
        return 0;
    const auto refuse = [quiet] {
        if (!quiet)
            MessageDlogTxt(kTxtNotEditable);
        return 0;
    };
    if (!(FldFlags(db, fld) & kFldModifyViewAll) && !CanEditObjType(type, OBJ_ACCESS_DATA, 1))
        return 0;
    if (!db->FldIsEditable(fld))
        return refuse();
    if (rec != -1 && CheckFldEditable(type, rec, fld, quiet) != 0)
        return 0;
    if (rec != -1) {
        int32_t refRec = -1;
        if (const int16_t refType = db->XRefMngrOfFld(fld, &refRec, nullptr); refType > 0) {
            CKyxDbObj* refDb = EdiTableOf(refType);
            if (!refDb || refDb->IsReadOnly() || refRec < 0)
                return refuse();
            type = refType;
            rec = refRec;
        }
    }
    if (RecLayerLocked(type, rec))
        return refuse();
    return 1;
}

int CEdiWin::CanEditCurCell(int quiet)
{
    if (!mView || !DB() || mCurClmn < 0 || mView->mCurLine < 0 || mView->mCurLine >= mView->RecLineCount())
        return 0;
    return CanEditFld(ObjType(), mView->LineToRecNo(mView->mCurLine), DB()->EdiFlds().Get(mCurClmn), quiet);
}

int CEdiWin::StartCellEdit(int32_t line, int clmn)
{
    if (!mView || CheckLineNo(line, __FILE__, __LINE__) != 0 || CheckClmnNo(clmn, __FILE__, __LINE__) != 0 ||
        clmn >= FieldCount() || line >= mView->RecLineCount())
        return -1;
    mCurClmn = clmn;
    mView->mCurLine = line;
    mEditState = 0;
    if (!CanEditCurCell(1)) {
        DrawCellCursor();
        return -1;
    }
    CKyxDbObj* db = DB();
    const int16_t fld = db->EdiFlds().Get(clmn);
    const int32_t rec = mView->LineToRecNo(line);
    if (ChooseFldContent(ObjType(), rec, fld, nullptr, 1, 0))
        StatusBarTextIdKeep(kTxtListKind0);
    else if (ChooseFldContent(ObjType(), rec, fld, nullptr, 1, 1))
        StatusBarTextIdKeep(kTxtListKind1);
    EraseCellCursor();
    EndAllEdiCellEdits(0, 0);
    ShowCurObject(0);

    char text[kBufSize] = {};
    (void)db->ReadRec(rec);
    db->GetText(fld, text);
    TrimBlanks(text);
    const uint32_t flags = FldFlags(db, fld);
    if (gOptnEdi.ResolveTagFields && (flags & FLDDATETIMEFMT))
        TimeStampToText(text, sizeof text, (flags & kFldUtcTime) ? 1 : 0);

    int rect[4] = {};
    CursorCellRect(line, clmn, rect);
    RCT r{short(ConvY(rect[3])), short(rect[0] + mSizeCharW / 2 - 1), short(ConvY(rect[1])), short(rect[2])};
    Activate();
    const EdiFldKind kind = EdiFldKindOf(db, fld);
    mEditBox = xvt_tx_create(mWin, &r, kEditBoxAttrs, nullptr, 0, kind.Width);
    if (mEditBox == NULL_TXEDIT) {
        MessageDlogTxt(kTxtCannotMakeBox);
        return -1;
    }
    xvt_tx_suspend(mEditBox);
    xvt_tx_clear(mEditBox);
    (void)xvt_tx_add_par(mEditBox, 0, OemUmlautsToAnsi(text));
    xvt_tx_set_sel(mEditBox, TX_POS{0, 0}, TX_POS{0, int(std::strlen(text))});
    xvt_tx_resume(mEditBox);
    mCellEditing = 1;
    UpdateEditMenuMarks();
    return 0;
}

int CEdiWin::EditCurCell()
{
    if (!mView || mCurClmn < 0 || mView->mCurLine < 0 || mView->mCurLine >= mView->RecLineCount())
        return 0;
    (void)ScrollToCurCell();
    (void)StartCellEdit(mView->mCurLine, mCurClmn); // a cell that may not be edited keeps its cursor
    return 1;
}

int CEdiWin::EditCellAt(int x, int y)
{
    int32_t line = 0;
    int clmn = 0;
    if (PointToCell(x, y, &line, &clmn) != 0 || !mView || line < 0 || line >= mView->RecLineCount() || clmn < 0)
        return -1;
    return StartCellEdit(line, clmn);
}

int CEdiWin::PointInEditBox(int x, int y) const
{
    if (!mEditBox || !mView)
        return 0;
    int rect[4] = {};
    CursorCellRect(mView->mCurLine, mCurClmn, rect);
    return x >= rect[0] && x <= rect[2] && y >= rect[1] && y <= rect[3] ? 1 : 0;
}

int CEdiWin::CellEditKey(EVENT* ev)
{
    if (!mEditBox || !DB() || !mView)
        return 0;
    int k = ev->v.chr.ch;
    const bool f2 = k == FunctionKey(2);
    if (!(k >= 32 && k < 256) && !f2) {
        mEditState = std::max(mEditState, int32_t(1));
        return 0;
    }
    CKyxDbObj* db = DB();
    const int16_t fld = db->EdiFlds().Get(mCurClmn);
    const EdiFldKind kind = EdiFldKindOf(db, fld);
    if (kind.Numeric && k == ',')
        ev->v.chr.ch = k = '.';
    const std::string text = BoxText(mEditBox, kind.Width);
    if (k != ' ' && ChooseCellContent(fld, text, f2 ? 1 : 0))
        return -1;
    if (f2)
        return -1; // no content list serves the field
    TX_POS start, end;
    xvt_tx_get_sel(mEditBox, &start, &end);
    if (end < start)
        std::swap(start, end);
    const auto fieldCheck = [db, fld](std::string& typed) {
        char buf[kBufSize] = {};
        std::snprintf(buf, sizeof buf, "%s", typed.c_str());
        return db->CheckFldValue(fld, buf, 1, nullptr);
    };
    if (EdiFilterCellKey(kind, text, size_t(start.ch), size_t(end.ch), &k, fieldCheck) != 0)
        return -1;
    mEditState = std::max(mEditState, int32_t(1));
    return 0;
}

int CEdiWin::ChooseCellContent(int16_t fld, const std::string& text, int kind)
{
    char value[kBufSize] = {};
    std::snprintf(value, sizeof value, "%s", text.c_str());
    AnsiUmlautsToOem(value);
    if (!ChooseFldContent(ObjType(), mView->LineToRecNo(mView->mCurLine), fld, value, 0, kind))
        return 0;
    Activate();
    if (gDlgData.Result != 1 || !mEditBox) {
        (void)EndCellEdit(K_ESC, 0);
        return 1;
    }
    // The chosen value is stored at once.
    xvt_tx_suspend(mEditBox);
    xvt_tx_clear(mEditBox);
    (void)xvt_tx_add_par(mEditBox, 0, OemUmlautsToAnsi(value));
    xvt_tx_resume(mEditBox);
    mEditState = 2;
    (void)EndCellEdit(K_ENTER, 0);
    return 1;
}

int CEdiWin::EndCellEdit(int key, int)
{
    if (!mEditBox)
        return 0;
    TraceMsg(1, "%s, %d, %d\n", __FILE__, __LINE__, int(reinterpret_cast<uintptr_t>(mEditBox) & 0x7fffffff));
    CKyxDbObj* db = DB();
    const int16_t type = ObjType();
    const int32_t rec = mView && mView->mCurLine >= 0 && mView->mCurLine < mView->RecLineCount()
                            ? mView->LineToRecNo(mView->mCurLine)
                            : -1;
    const int16_t fld = db && mCurClmn >= 0 ? db->EdiFlds().Get(mCurClmn) : 0;
    const bool commit = key != K_ESC && mEditState > 0 && db && rec >= 0;
    if (commit) {
        std::string text = BoxText(mEditBox, EdiFldKindOf(db, fld).Width);
        gLastMoveKey = 0;
        while (ValidateFldInput(db, type, rec, fld, text, &mEditBox) != 0 && gLastMoveKey != 1) {
        }
        // Blank input (blanks, points, tabs, line ends) keeps the field.
        if (gLastMoveKey != 1 && !IsBlankStr(text.c_str()))
            (void)StoreFldInput(type, rec, fld, text, mEditState == 2); // reports a failed write itself
    }
    if (mEditBox)
        xvt_tx_destroy(mEditBox);
    mEditBox = NULL_TXEDIT;
    mCellEditing = 0;
    if (!commit) {
        InvalidateRec(rec);
    } else {
        EdiRecordChanged(type, rec);
    }
    if (mWin != NULL_WIN)
        xvt_dwin_update(mWin);
    UpdateEditMenuMarks();
    StatusBarDefault();
    return 0;
}
