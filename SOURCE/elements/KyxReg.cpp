// The regulator: a pressure or flow controller between two nodes. It holds
// its end node at a fixed pressure while it is active, shares its nodes
// with no other regulator, tank or generator, carries a unique upper-case
// name, and is drawn as the regulator symbol of its symbol number.
#include "SOURCE/elements/DevVec.h"
#include "SOURCE/elements/KnoDepGeom.h"
#include "SOURCE/elements/StrPartGeom.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/draw/ObjDrawing.h"
#include "SOURCE/draw/OutputDevice.h"
#include "SOURCE/edit/PasteState.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netmodel/FittingConsumerColumns.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/styles/ColorTable.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kTxtOccupied = 1510;
constexpr int kTxtDuplicate = 1511;
constexpr int kTxtAskName = 2271;
constexpr int kInactiveColor = 8;
constexpr uint32_t kActive = 8;
constexpr uint32_t kSymbolMask = 7;
constexpr int kTankSymbol = 7;
constexpr int kNameBuf = 256;

CKnoObj* AsKno(CCoreGraficObj* obj)
{
    return dynamic_cast<CKnoObj*>(obj);
}

// Upper case without leading and trailing blanks.
void NormaliseName(char* name)
{
    TrimBlanks(name);
    for (char* p = name; *p; ++p)
        *p = char(std::toupper(static_cast<unsigned char>(*p)));
}

// The text of column ref in the current record of db; "" without it.
void ColumnText(CDbObj* db, CFldRef& ref, char* out)
{
    *out = 0;
    const int16_t no = db ? db->CheckFldRef(ref) : int16_t(0);
    if (no > 0)
        db->GetText(no, out);
    TrimBlanks(out);
}

// The name a record image of db's structure holds, normalised; "" when
// the table has no name column or the image is too short.
void NameInImage(CDbObj* db, const char* image, unsigned size, char* out)
{
    *out = 0;
    const int16_t no = db ? db->CheckFldRef(REGFLDRNAM) : int16_t(0);
    const dfile* dbf = db ? db->Dbf() : nullptr;
    if (no <= 0 || !dbf || uint32_t(no) > dbf->num_flds)
        return;
    const fld_des& fld = dbf->fields[size_t(no)];
    if (fld.rec_pos < 0 || fld.width <= 0 || unsigned(fld.rec_pos) + unsigned(fld.width) > size)
        return;
    const size_t len = std::min<size_t>(size_t(fld.width), kNameBuf - 1);
    std::memcpy(out, image + fld.rec_pos, len);
    out[len] = 0;
    NormaliseName(out);
}

std::string NodeName(CKnoObj* node)
{
    char name[kNameBuf] = {};
    if (node) {
        node->GetName(name);
        TrimBlanks(name);
    }
    return name;
}

} // namespace

void CRegObj::HoldEndNode()
{
    if (CKnoObj* end = AsKno(EndKno()))
        end->SetNodeMode(IsApplThread() ? 0 : 1, 1, 1);
}

void CRegObj::PrepareReverse()
{
    if (!IsClosed())
        ReleaseNodes();
}

void CRegObj::ReleaseNodes()
{
    const int quiet = IsApplThread() ? 0 : 1;
    if (CKnoObj* start = AsKno(StartKno())) {
        start->SetInt(KNOFLDZUFLUSS, 0);
        if (start->FlushRec() < 0) {
            char text[kNameBuf] = {};
            CurLogPrintf(LOG_ERROR, "%s: the inflow could not be written.\n", start->Describe(text));
        }
        if (!quiet)
            EdiRecordChanged(start->MngrIndex(), start->RecNo());
    }
    if (CKnoObj* end = AsKno(EndKno()))
        end->ClearNodeMode(quiet);
}

int CRegObj::CheckRegName(char* name, int keepFirst)
{
    CKyxObjArr* mngr = Manager();
    CDbObj* db = DB();
    const int16_t fld = db ? db->CheckFldRef(REGFLDRNAM) : int16_t(0);
    const int limit = fld > 0 ? std::clamp(db->FldLen(fld, 0), 1, kNameBuf - 1) : kNameBuf - 1;
    for (int round = 0;; ++round) {
        if (round > 0 || !keepFirst) {
            char answer[kNameBuf] = {};
            std::snprintf(answer, sizeof answer, "%s", name);
            (void)GetStringDlog(kTxtAskName, answer, limit, 1, "%s", "");
            if (gStrDlogCancelled)
                return -1;
            std::snprintf(name, kNameBuf, "%s", answer);
        }
        NormaliseName(name);
        if (!*name)
            return -1;
        // Every other regulator counts, whatever its slot: the checked one
        // need not be the last of the manager.
        bool duplicate = false;
        for (int32_t n = 1; mngr && n <= mngr->Count() && !duplicate; ++n) {
            auto* other = dynamic_cast<CRegObj*>(mngr->GetObj(n));
            if (!other || other == this || !other->HasDB())
                continue;
            char text[kNameBuf] = {};
            other->GetStr(REGFLDRNAM, text);
            NormaliseName(text);
            duplicate = std::strcmp(text, name) == 0;
        }
        if (!duplicate)
            return 0;
        char text[600] = {};
        std::snprintf(text, sizeof text, GetStr1(kTxtDuplicate), name);
        MessageDlog("%s", text);
    }
}

int CRegObj::LoadFromBuffer(const char* src, unsigned size)
{
    // The name the image brings: a paste gives a name that another
    // regulator has a letter suffix as its local ID while the record is
    // taken over, but a regulator's name is the user's, who is asked for
    // it (the name check below) as for a new regulator.
    char pasted[kNameBuf] = {};
    if (gPasting && HasDB())
        NameInImage(DB(), src, size, pasted);
    const int r = CStrObj::LoadFromBuffer(src, size);
    if (r != 0)
        return r;
    char taken[kNameBuf] = {};
    GetStr(REGFLDRNAM, taken);
    char name[kNameBuf] = {};
    std::snprintf(name, sizeof name, "%s", *pasted ? pasted : taken);
    if (CheckRegName(name, 1) != 0)
        return -1;
    char before[kNameBuf] = {};
    std::snprintf(before, sizeof before, "%s", taken);
    NormaliseName(before);
    const bool renamed = std::strcmp(before, name) != 0 && Manager();
    if (renamed)
        Manager()->RemoveLocalID(taken, int(ArrNo()));
    SetStr(REGFLDRNAM, name);
    if (renamed)
        Manager()->AddObjLocalID(this);
    return FlushRec() < 0 ? -1 : 0;
}

void CRegObj::ReadFromDB(CDbObj* db)
{
    // The link's reading comes first: it binds the nodes the state change
    // acts on and refreshes the layer state the activity depends on.
    CStrObj::ReadFromDB(db);
    char text[kNameBuf] = {};
    ColumnText(db, REGFLDSYMBOL, text);
    const uint32_t symbol = uint32_t(std::atoi(text)) & kSymbolMask;
    // AKTIV is found by its name: RSTATUS has the same default column. An
    // empty or unset ("?") switch counts as on.
    ColumnText(db, REGFLDAKTIV, text);
    int active = 1;
    if (IsDeleted() || IsInactive())
        active = 0;
    else if (*text && *text != '?')
        active = std::strchr(GetStr1(104), *text) ? 1 : 0;
    const int wasActive = (mElemState & kActive) ? 1 : 0;
    if (!gApplState.ReadingNetz) {
        if (wasActive && !active)
            ReleaseNodes();
        else if (!wasActive && active)
            HoldEndNode();
    }
    mElemState = (mElemState & ~(kActive | kSymbolMask)) | symbol | (active ? kActive : 0u);
}

int CRegObj::Delete()
{
    if (CStrObj::Delete() != 0)
        return -1;
    if (GoToRec() == 0)
        (void)ReadRec();
    return 0;
}

int CRegObj::Restore()
{
    if (CStrObj::Restore() != 0)
        return -1;
    if (GoToRec() == 0)
        (void)ReadRec();
    return 0;
}

int CRegObj::Create(CMoveableObj* start, CMoveableObj* end, const CWorldPoint* startPt, const CWorldPoint* endPt,
                    int /*flag*/)
{
    if (ConnectNodes(start, end, startPt, endPt) != 0) {
        Disconnect();
        return -1;
    }
    CKnoObj* from = AsKno(StartKno());
    CKnoObj* to = AsKno(EndKno());
    const int atStart = from ? from->CountConnectedObjs(0, 0, 1, 1, 1, 0, 1, 0, 0, 0) : 0;
    const int atEnd = to ? to->CountConnectedObjs(0, 0, 1, 1, 1, 1, 1, 0, 0, 0) : 0;
    if (atStart > 1 || atEnd > 1) {
        char text[800] = {};
        std::snprintf(text, sizeof text, GetStr1(kTxtOccupied), NodeName(from).c_str(), NodeName(to).c_str());
        MessageDlog("%s", text);
        Disconnect();
        return -1;
    }
    char name[kNameBuf] = {};
    std::snprintf(name, sizeof name, "REG %d", int(ArrNo()));
    if (CheckRegName(name, 0) != 0) {
        Disconnect();
        return -1;
    }
    if (StoreNodeLinks() != 0)
        return -1;
    SetStr(REGFLDRNAM, name);
    mElemState |= kActive;
    if (gNewObjPrefs.NewReqParams) {
        if (FlushRec() < 0)
            return -1;
        OpenEditDlg();
    }
    if (FlushRec() < 0)
        return -1;
    if (!UpdateNodeClasses())
        Draw(0, 0);
    HoldEndNode();
    return 0;
}

int CRegObj::DrawShape(int erase)
{
    StrPartGeom& rec = SharedStrPartGeom();
    StrPartSetStr(&rec, this, 0);
    const int width = LineWidth();
    HcDevSetPenWidth(NULL_WIN, width);
    if (!(mElemState & kActive) && !erase)
        SetAllDrawColors(1, kInactiveColor);
    const int symbol = int(mElemState & kSymbolMask);
    int r = DrawRegSymbol(symbol, erase);
    SetupDrawTools();
    if (erase)
        SetAllDrawColors(1, gColors.PictBg);
    if (symbol != kTankSymbol) {
        using devvec::Pt;
        PNT a[2] = {Pt({double(rec.mX1), double(rec.mY1)}),
                    Pt({double(gRegSymbolEntry[0]), double(gRegSymbolEntry[1])})};
        PNT b[2] = {Pt({double(gRegSymbolEntry[2]), double(gRegSymbolEntry[3])}),
                    Pt({double(rec.mX2), double(rec.mY2)})};
        DrawPolyline(a, 2);
        r = DrawPolyline(b, 2);
    }
    HcDevSetPenWidth(NULL_WIN, 1);
    SetupDrawTools();
    DrawOverlays(erase);
    return r;
}
