// The cell actions of the editor window: Enter and the double click follow
// the reference a cell holds (the pipe or node a record names, a bad node
// of a fire-flow record, the hydrants a house used, a catalogue list),
// search or filter from a heading, and show the line's object; the same
// walk in query mode gives the tooltip of a point.
#include "SOURCE/editor/EdiWin.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/calcrun/FireFlow.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/draw/ShowObject.h"
#include "SOURCE/editor/EdiFilterDlog.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/editor/FldContentList.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/objects/ObjectTree.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/RecordSearch.h"
#include "SOURCE/views/ObjRefInText.h"
#include "SOURCE/views/ResultTextWin.h"
#include "SOURCE/views/SubWinMgr.h"
#include "SOURCE/views/TextWin.h"
#include "SOURCE/views/WinPlace.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr int kNewWinCode = 1000; // a type code above this opens a window of its own
constexpr int kPipeCode = kNewWinCode + LEIMNGR;
constexpr int kNodeCode = kNewWinCode + KNOMNGR;
constexpr int16_t kHouseType = 8;
constexpr int16_t kFireFlowType = 32;
constexpr int kHydrantSelection = 32;
constexpr int kCellListKey = 332; // F2: the edit box opens its list
constexpr int kFieldListDlog = 103;
constexpr int kSearchDlog = 116;
constexpr uint32_t kTypeOpensTable = 1u << 28;
constexpr uint32_t kTypeHasDialog = 1u << 21;
constexpr int kTxtOutsideColumns = 3079;
constexpr int kTxtOpensTable = 3080;
constexpr int kTxtShowsTable = 3081;
constexpr int kTxtShowObject = 3082;
constexpr int kTxtMemo = 3083;
constexpr int kTxtMemoTitle = 3084;
constexpr int kTxtClient = 3085;
constexpr int kTxtElementDialog = 3737;
constexpr int kTxtUsedHydrants = 3945;

CFldMap* FldMapOf(int16_t type)
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(uint16_t(type)) : nullptr;
    return arr ? arr->FldMap() : nullptr;
}

void Tip(char* tip, int size, const std::string& text)
{
    if (tip && size > 0)
        std::snprintf(tip, size_t(size), "%s", text.c_str());
}

std::string TypeText(int textId, int code)
{
    char text[512] = {};
    std::snprintf(text, sizeof text, GetStr1(textId), GetElementListName(MapInputMenuType(code)));
    return text;
}

// Shows the memo of the record in the result text window, a fresh one,
// titled with the memo title and the table's path; each line feed ends a
// line, a carriage return before it is dropped. Long lines are wrapped
// rather than cut, so the whole memo is seen.
void ShowMemo(CKyxDbObj& db, int32_t rec, int16_t fld)
{
    (void)db.ReadRec(rec); // an unreadable record shows an empty memo
    const std::string text = db.GetMemo(fld).value_or(std::string());
    const std::string title = std::string(GetStr1(kTxtMemoTitle)) + " " + db.Path();
    if (OpenResultTextWin(std::filesystem::path(), nullptr, title.c_str(), 0, 0, 0) == 0)
        return;
    auto* win = dynamic_cast<CCalcResultWin*>(gSubWinMgr.GetSub(RESULTTEXTWIN));
    if (!win)
        return; // a batch job opens no window
    for (std::string_view line : TextWinLines(text))
        if (AddTextLine(win, "%.*s", int(line.size()), line.data()) != 0)
            return;
}

// The record count of the table a type code names.
int32_t RecCountOf(int code)
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(uint16_t(MapInputMenuType(code))) : nullptr;
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    return db ? db->RecCount() : 0;
}

} // namespace

int CEdiWin::CellAction(int32_t line, int clmn, int query)
{
    CKyxDbObj* db = DB();
    const int16_t type = ObjType();
    const CElementDesc* desc = GetElementDesc(type);
    if (!mView || !db || line < 0 || line >= mView->RecLineCount() || clmn < 0 || !desc || !desc->HasObjects())
        return 0;
    const int16_t fld = db->EdiFlds().Get(clmn);
    if (!fld) {
        AssertFailed("FldNo = DB()->EdiFlds()->Get(Clmn)", __FILE__, __LINE__);
        return 0;
    }
    CFldMap* map = FldMapOf(type);
    if (!map) {
        AssertFailed("myDesc = gNetzMngr->Obj(ObjTyp())->FldMap()", __FILE__, __LINE__);
        return -1;
    }
    if (type == FREMDMNGR) {
        AssertFailed("ObjTyp() != FREMDMNGR", __FILE__, __LINE__);
        return -1;
    }
    CCoreGraficObj* obj = mView->LineObj(line);
    if (!obj)
        return -1;
    (void)db->ReadRec(mView->LineToRecNo(line)); // an unreadable record reads as empty
    auto mapped = [&](int entry) { return (*map)[entry].GetFldNoInDB(db); };
    const int16_t startName = mapped(CFldMap::kKnoName), startNo = mapped(CFldMap::kKnoNo);
    const int16_t endName = mapped(CFldMap::kEndName), endNo = mapped(CFldMap::kEndNo);
    const int16_t pipeNo = mapped(CFldMap::kSNum), parallel = mapped(CFldMap::kParallel);
    auto open = [&](int code, int32_t n) -> int {
        if (n <= 0 || n > RecCountOf(code))
            return 0;
        if (query)
            return code;
        (void)OpenEdiWinEx(MapInputMenuType(code), n - 1, 0, code > kNewWinCode ? 1 : 0, this); // says why not
        return 1;
    };
    if (fld == startName || fld == endName || fld == parallel || fld == pipeNo) {
        const int32_t n = pipeNo > 0 ? db->GetLong(pipeNo) : 0;
        int code = kPipeCode;
        if (desc->IsInLineStrDep()) {
            auto* dep = dynamic_cast<CVirtStrDepObj*>(obj);
            CCoreGraficObj* pipe = dep ? dep->Lei() : nullptr;
            if (!pipe)
                return -1;
            code = kNewWinCode + pipe->MngrIndex();
        }
        if (const int done = open(code, n))
            return done;
    }
    int code = 0;
    int32_t n = 0;
    if (fld == startName || fld == startNo) {
        code = kNodeCode;
        n = startNo > 0 ? db->GetLong(startNo) : 0;
    } else if (fld == endName || fld == endNo) {
        code = kNodeCode;
        n = endNo > 0 ? db->GetLong(endNo) : 0;
    } else if (type == kFireFlowType && (std::strcmp(db->FldName(fld), "FWBADNODE") == 0 ||
                                         std::strcmp(db->FldName(fld), "FWBADNODET") == 0)) {
        if (query)
            return 1;
        CKyxObjArr* nodes = gNetzMngr->Obj(KNOMNGR);
        CKyxDbObj* nodeDb = nodes ? nodes->DB() : nullptr;
        char name[256] = {};
        db->GetText(fld, name);
        const int16_t nameFld = nodeDb ? nodeDb->FldNo("KNAM") : 0;
        const int32_t hit = nameFld > 0 ? FindRecord(nodeDb, nameFld, name, 0, "=", nullptr) : -1;
        code = kNodeCode;
        n = hit >= 0 ? hit + 1 : 0;
    }
    if (code)
        if (const int done = open(code, n))
            return done;
    if (type == kHouseType && std::strcmp(db->FldName(fld), "FWUSEDHYDS") == 0) {
        if (query)
            return kHydrantSelection;
        char used[1024] = {};
        db->GetText(fld, used);
        const int32_t houseRec = mView->LineToRecNo(line);
        CKyxObjArr* houses = gNetzMngr->Obj(kHouseType);
        auto* house = houses && houseRec >= 0 && houseRec < houses->Count()
                          ? dynamic_cast<CKyxDrawObj*>(houses->GetObj(houseRec + 1))
                          : nullptr;
        (void)SelectHydsFromText(used, house);
        return 1;
    }
    const int32_t rec = mView->LineToRecNo(line);
    char text[256] = {};
    if (query)
        return ChooseFldContent(type, rec, fld, text, 1, 1) ? 1 : 0;
    if (!ChooseFldContent(type, rec, fld, text, 1, 1))
        return 0;
    if (!OpenCellList(line, clmn) && StartCellEdit(line, clmn) == 0 && mEditBox) {
        EVENT key = MakeEvent(E_CHAR);
        key.v.chr.ch = kCellListKey;
        (void)CellEditKey(&key);
        (void)EndCellEdit(0, 0); // the list has stored its choice
    }
    return 1;
}

int CEdiWin::OpenCellList(int32_t line, int clmn)
{
    // The cell's own list comes from the edit box that F2 opens.
    (void)line;
    (void)clmn;
    return 0;
}

int CEdiWin::CellAtPoint(int x, int y, int16_t* type, int32_t* rec, int16_t* fld)
{
    if (!type || !fld) {
        AssertFailed(!type ? "Typ" : "FldNo", __FILE__, __LINE__);
        return -1;
    }
    if (!rec) {
        AssertFailed("RecNo", __FILE__, __LINE__);
        return -1;
    }
    int32_t line = 0;
    int clmn = 0;
    if (!mView || !DB() || PointToCell(x, y, &line, &clmn) != 0 || !InDataArea(x, y) || line < 0 ||
        line >= mView->RecLineCount() || clmn < 0)
        return 0;
    const int32_t r = mView->LineToRecNo(line);
    if (r < 0)
        return 0;
    *type = ObjType();
    *rec = r + 1;
    *fld = DB()->EdiFlds().Get(clmn);
    return 1;
}

int CEdiWin::OnMouseDbl(EVENT* ev)
{
    return CellDblAction(ev, nullptr, 0);
}

int CEdiWin::CellDblAction(EVENT* ev, char* tip, int tipSize)
{
    CKyxDbObj* db = DB();
    if (!mView || !db)
        return 0;
    const bool asTip = tip != nullptr;
    Tip(tip, tipSize, "");
    const int x = ev->v.mouse.where.h;
    const int y = ConvY(ev->v.mouse.where.v);
    const int control = ev->v.mouse.control ? 1 : 0;
    int32_t line = 0;
    int clmn = 0;
    const int offCell = PointToCell(x, y, &line, &clmn);
    if (InHeader(x, y)) {
        const bool outside = IsBeyondData(x, y) != 0;
        if (asTip) {
            if (outside)
                Tip(tip, tipSize, GetStr1(kTxtOutsideColumns));
            return 0;
        }
        SetDlgPosFromEvent(mWin, ev);
        if (outside) {
            RunDlogByNo(kFieldListDlog, 1);
        } else if (!control) {
            db->SetSearchFld(db->EdiFlds().Get(std::clamp(clmn, 0, FieldCount() - 1)));
            RunDlogByNo(kSearchDlog, 1);
        } else {
            RunDlogByNo(EDIFILTER_DLG_RES, 0);
        }
        return 0;
    }
    if (line >= TotalLines() || (offCell && y < mFirstLineY && line >= mView->RecLineCount()))
        return 0;
    const bool record = offCell == 0 && line >= 0 && line < mView->RecLineCount() && clmn >= 0;
    const int16_t fld = record ? db->EdiFlds().Get(clmn) : 0;
    if (fld && db->FldTyp(fld) == 'M') {
        if (asTip)
            Tip(tip, tipSize, GetStr1(kTxtMemo));
        else
            ShowMemo(*db, mView->LineToRecNo(line), fld);
        return 0;
    }
    const int16_t type = ObjType();
    const CElementDesc* desc = GetElementDesc(type);
    const bool objects = desc && desc->HasObjects() && type != FREMDMNGR;
    if (objects && record && InDataArea(x, y)) {
        (void)LockHandles(1);
        const int r = CellAction(line, clmn, asTip ? 1 : 0);
        (void)UnLockHandles(1);
        if (!asTip && r != 0)
            return r;
        if (asTip && r > 0) {
            if (type == kHouseType && std::strcmp(db->FldName(fld), "FWUSEDHYDS") == 0)
                Tip(tip, tipSize, GetStr1(kTxtUsedHydrants));
            else
                Tip(tip, tipSize, TypeText(GetElementDesc(MapInputMenuType(r)) &&
                                                   (GetElementDesc(MapInputMenuType(r))->Flags() & kTypeOpensTable)
                                               ? kTxtOpensTable
                                               : kTxtShowsTable,
                                           r));
            return 0;
        }
    }
    if (!objects || !record) {
        if (asTip && (InRowHeader(x, y) || InDataArea(x, y)))
            Tip(tip, tipSize, GetStr1(kTxtShowObject));
        if (!asTip && objects && InRowHeader(x, y)) {
            (void)EndCellEdit(0, 0);
            (void)ShowLineObj(line, control);
        }
        return 0;
    }
    CFldMap* map = FldMapOf(type);
    if (!map) {
        AssertFailed("myMap = gNetzMngr->Obj(ObjTyp())->FldMap()", __FILE__, __LINE__);
        return -1;
    }
    const int16_t client1 = (*map)[CFldMap::kClientID].GetFldNoInDB(db);
    const int16_t client2 = (*map)[CFldMap::kClient2ID].GetFldNoInDB(db);
    if (fld == client1 || fld == client2) {
        if (asTip) {
            Tip(tip, tipSize, GetStr1(kTxtClient));
            return 0;
        }
        CClientID ref;
        (void)db->ReadRec(mView->LineToRecNo(line));
        if (ref.ReadWriteRec(db, map, 0, fld == client2 ? 1 : 0) == 0 && ref.ObjExists())
            (void)ShowObjectInGrafWin(ref.Obj(), 0, 0, control); // says itself when it cannot
        return 0;
    }
    if (desc->Flags() & kTypeHasDialog) {
        if (asTip) {
            Tip(tip, tipSize, GetStr1(kTxtElementDialog));
            return 0;
        }
        (void)EndCellEdit(0, 0);
        if (auto* element = dynamic_cast<CKyxDrawObj*>(mView->LineObj(line)))
            (void)element->OpenEditDlg(); // the dialog reports what it cannot show
        return 0;
    }
    if (asTip) {
        Tip(tip, tipSize, GetStr1(kTxtShowObject));
        return 0;
    }
    char text[256] = {};
    (void)db->ReadRec(mView->LineToRecNo(line));
    db->GetText(fld, text);
    if (FindObjRefInText(text, 1, control, nullptr))
        return 0;
    (void)EndCellEdit(0, 0);
    (void)ShowLineObj(line, control);
    return 0;
}
