// Transfer sets: finding the target fields and their sources in the open
// network's tables and collecting the running values after each step.
#include "SOURCE/calcrun/TransferSet.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

CTransferSet gTransferSet;

namespace {

struct Marker {
    std::string_view text;
    TransferMode mode;
};

constexpr Marker kMarkers[] = {
    {"++", TransferMode::Sum}, {"<=", TransferMode::Max}, {">=", TransferMode::Min}, {":HM", TransferMode::OnTime}};

// Calculated and cross-referenced fields neither collect nor are collected.
bool IsSpecialFld(CDbObj* db, int16_t no)
{
    OneObjFld desc;
    if (db->FillFldDesc(no, &desc) != 0)
        return true;
    return (desc.Origin & (FLDORIGIN_XREF | FLDORIGIN_CALCXREF)) != 0;
}

bool IsCandidate(CDbObj* db, int16_t no, bool anyType)
{
    return !IsSpecialFld(db, no) && (anyType || db->FldIsNum(no, 0));
}

// The first field other than `target` whose name begins with base.
int16_t FindSource(CDbObj* db, int16_t target, std::string_view base, bool anyType)
{
    const int count = db->FldCount();
    for (int k = 1; k <= count; ++k) {
        if (k == target || !IsCandidate(db, int16_t(k), anyType))
            continue;
        const char* name = db->FldName(int16_t(k));
        if (name && std::string_view(name).substr(0, base.size()) == base)
            return int16_t(k);
    }
    return 0;
}

// Adds the targets of one table; stops at the first target without source.
void CollectType(uint16_t type, CDbObj* db)
{
    const int count = db->FldCount();
    for (int j = 1; j <= count; ++j) {
        if (!IsCandidate(db, int16_t(j), false))
            continue;
        const char* name = db->FldName(int16_t(j));
        TransferMode mode{};
        size_t baseLen = 0;
        if (!name || !TransferTargetMode(name, &mode, &baseLen))
            continue;
        const std::string base(name, baseLen);
        const int16_t k = FindSource(db, int16_t(j), base, mode == TransferMode::OnTime);
        if (k == 0) {
            TraceMsg(0, "BuildTransferSet %s %d: No Fld found like \"%s\"\n", __FILE__, __LINE__, base.c_str());
            return;
        }
        gTransferSet[type].push_back(CTransferEntry{CFldRef(base.c_str(), k), CFldRef(name, j), mode});
    }
}

bool SourceIsOn(CDbObj* db, int16_t no)
{
    return db->FldIsNum(no, 0) ? db->GetDouble(no) != 0 : db->GetBoolFld(no) != 0;
}

double NewTarget(const CTransferEntry& e, CDbObj* db, double x)
{
    const double t = db->GetDouble(e.target.FldNo());
    if (x == -1)
        return 0;
    switch (e.mode) {
    case TransferMode::Sum: return t + db->GetDouble(e.source.FldNo()) * x;
    case TransferMode::Max: return std::max(t, db->GetDouble(e.source.FldNo()));
    case TransferMode::Min: return std::min(t, db->GetDouble(e.source.FldNo()));
    case TransferMode::OnTime: return SourceIsOn(db, e.source.FldNo()) ? AddHoursMinutes(t, x) : t;
    }
    InternalErrorNo(int(e.mode), __FILE__, __LINE__);
    return t;
}

CDbObj* OpenTable(uint16_t type)
{
    if (!gNetzMngr || type < 1 || type > gNetzMngr->mMaxObj)
        return nullptr;
    CKyxObjArr* mngr = gNetzMngr->Obj(type);
    return mngr && mngr->HasOwnTableFile() ? mngr->DB() : nullptr;
}

void ApplyType(CDbObj* db, std::vector<CTransferEntry>& entries, double x)
{
    for (CTransferEntry& e : entries) {
        // A target that vanished from the table is passed over.
        const int16_t target = db->CheckFldRef(e.target);
        if (target <= 0)
            continue;
        for (int32_t i = 0; i < db->RecCount(); ++i) {
            (void)db->ReadRec(i);
            db->PutDouble(target, NewTarget(e, db, x));
        }
        if (db->Flush() < 0)
            TraceMsg(0, "ApplyTransferSet: the last record of \"%s\" could not be written\n", db->FileName());
    }
}

} // namespace

int TransferTargetMode(std::string_view name, TransferMode* mode, size_t* baseLen)
{
    for (const Marker& m : kMarkers) {
        const size_t at = name.find(m.text);
        if (at == std::string_view::npos || at + m.text.size() != name.size())
            continue;
        *mode = m.mode;
        *baseLen = at;
        return 1;
    }
    return 0;
}

double AddHoursMinutes(double hhmm, double hours)
{
    const double whole = std::floor(hhmm);
    const long start = std::lround(whole * 60 + (hhmm - whole) * 100);
    const long m = start + std::lround(hours * 60);
    return double(m / 60) + double(m % 60) / 100.0;
}

int BuildTransferSet()
{
    ClearTransferSet();
    if (gNetzMngr && gElementMngr) {
        for (int t = 1; t <= gNetzMngr->mMaxObj && t <= gElementMngr->Count(); ++t) {
            if (!gElementMngr->HasDesc(t) || !gElementMngr->Get(t)->HasObjects())
                continue;
            if (CDbObj* db = OpenTable(uint16_t(t)))
                CollectType(uint16_t(t), db);
        }
    }
    return ApplyTransferSet(-1);
}

int ApplyTransferSet(double x)
{
    if (x == 0)
        return 0;
    for (auto& [type, entries] : gTransferSet)
        if (CDbObj* db = OpenTable(type))
            ApplyType(db, entries, x);
    return 0;
}

void ClearTransferSet()
{
    gTransferSet.clear();
}
