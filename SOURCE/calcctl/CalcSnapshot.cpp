// The copy of the calculation's table caches and the marks of results that
// are not current.
#include "SOURCE/calcctl/CalcSnapshot.h"

#include "SOURCE/base/Trace.h"
#include "SOURCE/calcctl/CalcElementsPriv.h"
#include "SOURCE/calcctl/CalcObjTable.h"
#include "SOURCE/calcctl/CalcReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>

namespace {

// The managers of the calc-object table with a table of their own.
std::set<uint16_t> CalcTables()
{
    std::set<uint16_t> tables;
    for (const CCalcObjRow* row = kCalcObjTable; row->Kind != 0; ++row)
        if (calcelem::TableOf(row->Mngr))
            tables.insert(row->Mngr);
    return tables;
}

// The columns a calculation writes as its results.
const char* const kNodeResults[] = {"PRECH", "HP", "DP"};
const char* const kLinkResults[] = {"FLUSS", "VM", "PLOSS", "DP", "DPREL", "DPM", "RE", "LAMBDA", "MECHANLOSS"};

bool IsNodeTable(uint16_t Mngr)
{
    for (const CCalcObjRow* row = kCalcObjTable; row->Kind != 0; ++row)
        if (row->Mngr == Mngr)
            return row->Kind == CALCOBJ_NODE;
    return false;
}

// The result columns of a table that it really has.
std::vector<CFldRef> ResultColumns(CKyxDbObj* Table, bool Nodes)
{
    std::vector<CFldRef> refs;
    const auto add = [&](const char* Name) {
        CFldRef ref(Name, 0);
        if (calcelem::HasFld(Table, ref))
            refs.push_back(ref);
    };
    if (Nodes)
        std::for_each(std::begin(kNodeResults), std::end(kNodeResults), add);
    else
        std::for_each(std::begin(kLinkResults), std::end(kLinkResults), add);
    return refs;
}

bool HoldsResult(CGraficObjwDB& Obj, std::vector<CFldRef>& Refs)
{
    return std::any_of(Refs.begin(), Refs.end(), [&](CFldRef& r) { return Obj.dGetFld(r) != 0.0; });
}

// The result columns of a manager's table and whether it can mark a record
// as not calculated, handed with every readable record to Visit; the sum of
// Visit's answers is returned.
template <class Visitor>
int32_t ForEachResultRecord(uint16_t Mngr, Visitor Visit)
{
    CKyxObjArr* objs = gNetzMngr->Obj(Mngr);
    CKyxDbObj* table = calcelem::TableOf(Mngr);
    if (!objs || !table || !objs->DataInMem())
        return 0;
    std::vector<CFldRef> results = ResultColumns(table, IsNodeTable(Mngr));
    CFldRef calcBad("CALCBAD", 0);
    const bool markable = calcelem::HasFld(table, calcBad);
    int32_t sum = 0;
    for (int32_t k = 0; k < objs->Count(); ++k) {
        CGraficObjwDB* obj = calcelem::ObjAt(*objs, k);
        if (obj && obj->GoToRec() == 0)
            sum += Visit(*obj, *table, results, markable ? &calcBad : nullptr);
    }
    return sum;
}

int32_t MarkManager(uint16_t Mngr)
{
    return ForEachResultRecord(Mngr, [](CGraficObjwDB& obj, CKyxDbObj&, std::vector<CFldRef>& results,
                                        CFldRef* calcBad) {
        if (!HoldsResult(obj, results))
            return 0;
        if (calcBad) {
            obj.SetDouble(*calcBad, 1.0);
        } else {
            for (CFldRef& r : results)
                obj.SetStr(r, "");
        }
        return 1;
    });
}

// A number fits an N column when its printed form with the column's
// decimals is not wider than the column.
bool Fits(double Value, int Len, int Dec)
{
    if (!std::isfinite(Value))
        return false;
    // Most values are far from the limit: a sign and one digit more than
    // they have leave room for rounding up.
    const int wholeWidth = Len - (Dec > 0 ? Dec + 1 : 0);
    if (wholeWidth >= 3 && std::fabs(Value) < std::pow(10.0, wholeWidth - 2))
        return true;
    char text[512];
    const int n = std::snprintf(text, sizeof text, "%.*f", std::clamp(Dec, 0, 15), Value);
    return n > 0 && n <= Len;
}

std::string UnfitText(uint16_t Mngr, CGraficObjwDB& Obj, const CFldRef& Ref, double Value)
{
    char name[256] = {};
    char text[640];
    std::snprintf(text, sizeof text, "%s %ld %s: %s = %g", calcelem::TypeName(Mngr), long(Obj.ArrNo()),
                  Obj.GetName(name), Ref.Name(), Value);
    return text;
}

int32_t ClearUnfitOfManager(uint16_t Mngr)
{
    return ForEachResultRecord(Mngr, [Mngr](CGraficObjwDB& obj, CKyxDbObj& table, std::vector<CFldRef>& results,
                                            CFldRef* calcBad) {
        int32_t cleared = 0;
        for (CFldRef& r : results) {
            const int16_t no = r.GetFldNoInDB(&table);
            const double value = obj.dGetFld(r);
            if (no <= 0 || Fits(value, table.FldLen(no, 0), table.FldDec(no)))
                continue;
            CalcReportToFill().Unfit.push_back(UnfitText(Mngr, obj, r, value));
            obj.SetStr(r, "");
            if (calcBad)
                obj.SetDouble(*calcBad, 1.0);
            ++cleared;
        }
        return cleared;
    });
}

} // namespace

int32_t ClearUnfitResults()
{
    int32_t cleared = 0;
    for (const uint16_t m : CalcTables()) {
        const calcelem::TableDetach detached(calcelem::TableOf(m));
        cleared += ClearUnfitOfManager(m);
    }
    return cleared;
}

namespace {

// Every cached number column of the tables of the calc-object table, with
// its element size: the deletion flag (field 0) and the scene and
// simulated fields are no table values, and the calculation writes no
// texts before its results come back.
template <class Visitor>
void ForEachNumberColumn(Visitor Visit)
{
    for (const uint16_t m : CalcTables()) {
        CKyxDbObj* db = calcelem::TableOf(m);
        const int fields = db->CDbObj::FldCount();
        for (int i = 1; i <= fields; ++i) {
            const auto no = int16_t(i);
            char* arr = static_cast<char*>(db->Arr(no));
            const int typ = db->SizeTyp(no);
            const int64_t size = CVirtualDb::ElemSize(typ);
            if (arr && typ != TYPTEXT && typ != TYPNONE && size > 0)
                Visit(m, *db, no, arr, size);
        }
    }
}

// The record places (from 0) of the deleted objects of a manager.
std::vector<int64_t> DeletedRecords(uint16_t Mngr, int64_t Records)
{
    std::vector<int64_t> recs;
    CKyxObjArr* objs = gNetzMngr->Obj(Mngr);
    if (!objs)
        return recs;
    const int64_t count = std::min<int64_t>(objs->Count(), Records);
    for (int64_t k = 0; k < count; ++k)
        if (const CCoreGraficObj* obj = objs->GetObj(int32_t(k + 1)); obj && obj->IsDeleted())
            recs.push_back(k);
    return recs;
}

} // namespace

CalcTableSnapshot::CalcTableSnapshot()
{
    ForEachNumberColumn([this](uint16_t m, CKyxDbObj& db, int16_t no, const char* arr, int64_t size) {
        mColumns.push_back({m, no, std::vector<char>(arr, arr + db.RecCount() * size)});
    });
}

void CalcTableSnapshot::Restore() const
{
    for (const Column& c : mColumns) {
        // A table without records kept no bytes to put back.
        if (c.Bytes.empty())
            continue;
        CKyxDbObj* db = calcelem::TableOf(c.Mngr);
        char* arr = db ? static_cast<char*>(db->Arr(c.No)) : nullptr;
        if (!arr) {
            TraceMsg(0, "CalcTableSnapshot: column %d of manager %d is gone\n", int(c.No), int(c.Mngr));
            continue;
        }
        std::memcpy(arr, c.Bytes.data(), c.Bytes.size());
    }
}

DeletedRecordsKeep::DeletedRecordsKeep()
{
    for (const uint16_t m : CalcTables())
        if (CKyxDbObj* db = calcelem::TableOf(m))
            if (auto recs = DeletedRecords(m, db->RecCount()); !recs.empty())
                mRecs.emplace_back(m, std::move(recs));
    if (mRecs.empty())
        return;
    ForEachNumberColumn([this](uint16_t m, CKyxDbObj&, int16_t no, const char* arr, int64_t size) {
        const std::vector<int64_t>* recs = RecsOf(m);
        if (!recs)
            return;
        Column c{m, no, size, {}};
        c.Bytes.reserve(recs->size() * size_t(size));
        for (const int64_t rec : *recs)
            c.Bytes.insert(c.Bytes.end(), arr + rec * size, arr + (rec + 1) * size);
        mColumns.push_back(std::move(c));
    });
}

const std::vector<int64_t>* DeletedRecordsKeep::RecsOf(uint16_t Mngr) const
{
    for (const auto& [m, recs] : mRecs)
        if (m == Mngr)
            return &recs;
    return nullptr;
}

void DeletedRecordsKeep::Restore() const
{
    for (const Column& c : mColumns) {
        CKyxDbObj* db = calcelem::TableOf(c.Mngr);
        char* arr = db ? static_cast<char*>(db->Arr(c.No)) : nullptr;
        const std::vector<int64_t>* recs = RecsOf(c.Mngr);
        if (!arr || !recs || db->RecCount() <= recs->back()) {
            TraceMsg(0, "DeletedRecordsKeep: column %d of manager %d is gone\n", int(c.No), int(c.Mngr));
            continue;
        }
        for (size_t i = 0; i < recs->size(); ++i)
            std::memcpy(arr + (*recs)[i] * c.Size, c.Bytes.data() + i * size_t(c.Size), size_t(c.Size));
    }
}

int32_t MarkResultsNotCurrent()
{
    int32_t changed = 0;
    for (const uint16_t m : CalcTables()) {
        const calcelem::TableDetach detached(calcelem::TableOf(m));
        changed += MarkManager(m);
    }
    if (changed > 0)
        gNetzMngr->mDBModified = 1;
    return changed;
}
