// Which fields of a record may be edited, and what follows a changed
// value: the field's content list, the house key, a flap's loss
// coefficient, the node's dependent objects or the pipe's slope.
#include "SOURCE/editor/FldRules.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/editor/EdiMngr.h"
#include "SOURCE/editor/FldContentList.h"
#include "SOURCE/elements/ChildUpdate.h"
#include "SOURCE/loadprof/HouseKey.h"
#include "SOURCE/loadprof/LoadProfileServices.h"
#include "SOURCE/loadprof/TypeTransfer.h"
#include "SOURCE/netmodel/MediaPredicates.h"
#include "SOURCE/objects/ElementClasses.h"
#include "SOURCE/shell/OptionVars.h"

#include <cstring>
#include <string_view>

namespace {

constexpr int kTxtSpecialNode = 1409;
constexpr int kTxtFlowUnknown = 1410;
constexpr int kTxtRegulatorStarts = 1411;
constexpr int kTxtConsumersAttached = 1412;
constexpr int kTxtPressureSource = 1413;
constexpr int kTxtFlowFromConsumers = 2992;
constexpr int kTxtYearlyAmountSet = 3069;

// Refuses with message textNo (formatted with arg when given) unless quiet.
int Refuse(int quiet, int textNo, const char* arg = nullptr)
{
    if (!quiet) {
        if (arg)
            MessageDlog(GetStr1(textNo), arg);
        else
            MessageDlogTxt(textNo);
    }
    return -1;
}

std::string_view NameOf(CKyxDbObj* db, int16_t fld)
{
    const char* name = db->FldName(fld);
    return name ? name : "";
}

char FirstChar(CKyxDbObj* db, const char* name)
{
    const int16_t no = db->FldNo(name);
    char buf[FLDCONTENT_TEXTSIZE] = {};
    if (no > 0)
        db->GetText(no, buf);
    return buf[0];
}

double Number(CKyxDbObj* db, const char* name)
{
    const int16_t no = db->FldNo(name);
    return no > 0 ? db->GetDouble(no) : 0.0;
}

// The object of record rec when the type's objects are in memory.
CCoreGraficObj* ObjOfRec(CKyxObjArr* mngr, int32_t rec)
{
    return mngr->DataInMem() && rec >= 0 && rec < mngr->Count() ? mngr->GetObj(rec + 1) : nullptr;
}

bool HasConsumerRecords()
{
    for (uint16_t t : {ABNMNGR, METERMNGR, HAUMNGR})
        if (CKyxObjArr* m = EdiMngrOf(t); m && m->RecCount() > 0)
            return true;
    return false;
}

// The rules of a node's inflow, flow status, measured pressure and
// pressure status, from what is attached to the node.
int CheckNodeFld(CKyxObjArr* mngr, CKyxDbObj* db, int32_t rec, std::string_view fld, int quiet)
{
    const bool flow = fld == "ZUFLUSS";
    const bool fstatus = fld == "FSTATUS";
    const bool dstatus = fld == "DSTATUS";
    if (!flow && !fstatus && !dstatus && fld != "PMESS")
        return 0;
    char name[FLDCONTENT_TEXTSIZE] = {};
    if (const int16_t no = db->FldNo("KNAM"); no > 0)
        db->GetText(no, name);
    const char fs = FirstChar(db, "FSTATUS");
    const char ds = FirstChar(db, "DSTATUS");
    auto* kno = dynamic_cast<CKnoObj*>(ObjOfRec(mngr, rec));
    // A: regulators ending here and tanks; B: regulators starting here;
    // C: consumers. Two-point tanks count in all three; deleted ones too.
    const int a = kno ? kno->CountConnectedObjs(0, 0, 0, 1, 1, 0, 0, 1, 1, 0) : 0;
    const int b = kno ? kno->CountConnectedObjs(0, 0, 1, 0, 0, 0, 0, 1, 1, 0) : 0;
    const int c = kno ? kno->CountConnectedObjs(0, 0, 0, 0, 0, 1, 0, 1, 1, 0) : 0;
    if (((fstatus && fs == '?') || (dstatus && ds == '!')) && a == 0)
        return 0;
    if (kno && kno->IsSpecial())
        return Refuse(quiet, kTxtSpecialNode);
    if (flow && fs == '?')
        return Refuse(quiet, kTxtFlowUnknown, name);
    if (flow && !(gNetzMngr && IsSWMMMedium(gNetzMngr->Medium())) && HasConsumerRecords())
        return Refuse(quiet, kTxtFlowFromConsumers);
    if ((flow || fstatus || dstatus) && b > 0)
        return Refuse(quiet, kTxtRegulatorStarts);
    if ((flow || fstatus) && c > 0)
        return Refuse(quiet, kTxtConsumersAttached);
    if (a > 0)
        return Refuse(quiet, kTxtPressureSource);
    return 0;
}

int CheckHeatExchangerFld(CKyxObjArr* mngr, int32_t rec, std::string_view fld, int quiet)
{
    if (fld != "WAERMEMENG" && fld != "ISKW" && fld != "ZUFLUSS")
        return 0;
    auto* dep = dynamic_cast<CKnoDependentObj*>(ObjOfRec(mngr, rec));
    CKnoObj* kno = dep ? dep->KnoObj() : nullptr;
    if (kno && kno->CountConnectedObjs(0, 0, 0, 0, 0, 1, 1, 0, 1, 0) > 0)
        return Refuse(quiet, kTxtConsumersAttached);
    return 0;
}

// The pipe's slope follows its end heights.
void RecomputePipe(CKyxObjArr* mngr, CKyxDbObj* db, int32_t rec)
{
    auto* pipe = dynamic_cast<CStrObj*>(ObjOfRec(mngr, rec));
    if (!pipe || db->ReadRec(rec) < 0)
        return;
    pipe->CalcRaise();
    if (db->RewriteRec() != 0)
        TraceMsg(0, "FldValueChanged: record %d of the pipes could not be written\n", int(rec));
    pipe->RecordChanged(0);
}

// The graphic follows the data of a node or a pipe.
void UpdateGraphic(int type, CKyxObjArr* mngr, CKyxDbObj* db, int32_t rec, std::string_view fld)
{
    if (type == KNOMNGR && (fld == "GEOH" || fld == "INVERT")) {
        (void)UpdateChildObjs(dynamic_cast<CKyxDrawObj*>(ObjOfRec(mngr, rec)));
    } else if (type == LEIMNGR && (fld == "ZPANF" || fld == "ZPEND")) {
        RecomputePipe(mngr, db, rec);
    }
}

} // namespace

int CheckFldEditable(int type, int32_t rec, int16_t fld, int quiet)
{
    CKyxObjArr* mngr = EdiMngrOf(type);
    CKyxDbObj* db = EdiOpenTableOf(type);
    if (!mngr || !db || fld <= 0 || fld > db->FldCount() || rec < -1 || rec >= db->RecCount())
        return -1;
    if (gOptnGraf.EditAllFlds || rec == -1)
        return 0;
    if (db->ReadRec(rec) < 0)
        return -1;
    const std::string_view name = NameOf(db, fld);
    switch (type) {
    case KNOMNGR:
        return CheckNodeFld(mngr, db, rec, name, quiet);
    case WAEMNGR:
        return CheckHeatExchangerFld(mngr, rec, name, quiet);
    case ABNMNGR:
        return name == "VERBRAUCH" && Number(db, "JAHRMENGE") != 0 ? Refuse(quiet, kTxtYearlyAmountSet) : 0;
    case METERMNGR:
        return name == "NORMFLUSS" && Number(db, "VERBRAUCH") != 0 ? Refuse(quiet, kTxtYearlyAmountSet) : 0;
    default:
        return 0;
    }
}

int FldValueChanged(int type, int32_t rec, int16_t fld, int extra, const char* text)
{
    CKyxObjArr* mngr = EdiMngrOf(type);
    CKyxDbObj* db = EdiOpenTableOf(type);
    if (!mngr || !db || !mngr->DataInMem() || fld <= 0 || fld > db->FldCount() || rec < 0 ||
        rec >= db->RecCount())
        return 0;
    if (CFldContentSelList* list = FindContentList(type, rec + 1, fld, extra, nullptr)) {
        (void)list->ValueChanged(type, fld, rec + 1, text, 1, extra);
        return 1;
    }
    const std::string_view name = NameOf(db, fld);
    if ((type == HAUMNGR || type == METERMNGR) && (name == "HAUSNUM" || name == "HAUSNOZUS" || name == "STRANUM")) {
        if (UpdateHouseKeyOfRecNo(type, rec) != 0)
            TraceMsg(0, "FldValueChanged: the house key of record %d of type %d was not renewed\n", int(rec), type);
    } else if ((type == REGKLAPMNGR && (name == "TYP" || name == "STELLUNG")) ||
               (type == HYDMNGR && (name == "REGKTYP" || name == "RKSTELLUNG"))) {
        CLoadProfileEval ctx(gNetzMngr ? gNetzMngr->Medium() : '\0', nullptr, nullptr);
        (void)UpdateFlapZeta(ctx, type, rec + 1);
    }
    UpdateGraphic(type, mngr, db, rec, name);
    return 0;
}
