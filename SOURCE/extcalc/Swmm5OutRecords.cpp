// The periods of SWMM5OUT.out: the file's names looked up in the network,
// then one result record per drain area, node and link and period, with
// the node and link values also in the elements' own fields.
#include "SOURCE/extcalc/Swmm5OutPriv.h"
#include "SOURCE/extcalc/Swmm5Results.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/charts/ChartWin.h"
#include "SOURCE/dialogs/AskContinue.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/netmodel/ObjIDIndex.h"
#include "SOURCE/objects/ClientID.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <set>

namespace {

constexpr int kTxtNameNotFound = 3488;
constexpr uint16_t kNodeResults = 63;
constexpr uint16_t kPipeResults = 64;
constexpr uint16_t kAreaResults = 89;

// A value of a period by its index among the object's values.
struct Swmm5Item {
    const char* Name;
    int Index;
};

const std::vector<Swmm5Item> kAreaItems = {{"LOSSES", 2}, {"RUNOFF", 3}};
const std::vector<Swmm5Item> kNodeItems = {{"WSTAND", 0},  {"WSTANDNN", 1}, {"VOLUME", 2},
                                           {"LATFLOW", 3}, {"INFLOW", 4},   {"OVERFLOW", 5}};
const std::vector<Swmm5Item> kLinkItems = {{"DEPTH", 1}, {"FROUDE", 3}, {"CAPACITY", 4}};
constexpr int kLinkFlowIndex = 0;
constexpr int kLinkVelocityIndex = 2;
constexpr int kLinkFroudeItem = 1;

// The columns of one table for an item list, and the columns the result
// records get besides: resolved once per table.
struct Swmm5Columns {
    std::vector<int16_t> Items;
    int16_t Time = 0, Flow = 0, Vm = 0, GeoH = 0, Invert = 0;
};

int16_t Swmm5MapColumn(CKyxObjArr& Mngr, CKyxDbObj& Db, int Entry)
{
    return Mngr.mFldMap ? Db.CheckFldRef((*Mngr.mFldMap)[Entry]) : 0;
}

Swmm5Columns ResolveSwmm5Columns(CKyxObjArr& Mngr, CKyxDbObj& Db, const std::vector<Swmm5Item>& Items)
{
    Swmm5Columns c;
    for (const Swmm5Item& item : Items)
        c.Items.push_back(Db.FldNo(item.Name));
    c.Time = Swmm5MapColumn(Mngr, Db, CFldMap::kDateTime);
    c.Flow = Swmm5MapColumn(Mngr, Db, CFldMap::kFlow);
    c.Vm = Swmm5MapColumn(Mngr, Db, CFldMap::kVm);
    c.GeoH = Swmm5MapColumn(Mngr, Db, CFldMap::kGeoH);
    c.Invert = Db.FldNo("INVERT");
    return c;
}

// A result record being filled: its table and columns, and the element.
struct Swmm5Record {
    CKyxDbObj* Db = nullptr;
    const Swmm5Columns* Cols = nullptr;
    CGraficObjwDB* Elem = nullptr;
    const Swmm5Columns* ElemCols = nullptr;
};

class CSwmm5PeriodReader {
public:
    CSwmm5PeriodReader(CSwmm5OutFile& File, const Swmm5OutLayout& Layout, const Swmm5Register& Register)
        : mFile(File), mLayout(Layout), mRegister(Register)
    {
    }

    int Run(std::string& FirstTime)
    {
        for (int64_t k = 0; k < mLayout.Periods; ++k) {
            const int64_t pos = mFile.Pos();
            if (mFile.Size() - pos < mLayout.PeriodSize)
                break;
            if (Period() != 0)
                return -1;
            if (k == 0)
                FirstTime = mTime;
            if (StatusProgress(0, 0, long(pos), long(mFile.Size()), "Step %d", int(k)) != 0)
                return 1;
        }
        return 0;
    }

private:
    int Period()
    {
        double date = 0;
        if (!mFile.Double(date))
            return Truncated();
        mTime = SWMM5PeriodTimeText(date);
        if (Objects(0, mLayout.VS, kAreaResults, kAreaItems) != 0 ||
            Objects(1, mLayout.VN, kNodeResults, kNodeItems) != 0 ||
            Objects(2, mLayout.VL, kPipeResults, kLinkItems) != 0)
            return -1;
        return mFile.Skip(4 * int64_t(mLayout.VSys)) ? 0 : Truncated();
    }

    int Truncated()
    {
        TraceMsg(0, "ImportSWMM5Out: the file ends inside a period\n");
        return -1;
    }

    // The values of every object of kind k (0 subcatchments, 1 nodes,
    // 2 links) into its result records.
    int Objects(int K, int32_t Count, uint16_t ResultMngr, const std::vector<Swmm5Item>& Items)
    {
        float values[MAXRESARR];
        for (int32_t i = 0; i < mLayout.Counts[K]; ++i) {
            std::fill(std::begin(values), std::end(values), 0.0f);
            for (int32_t v = 0; v < Count; ++v)
                if (!mFile.Real(values[v]))
                    return Truncated();
            if (K == 0)
                AreaValues(values);
            Swmm5Record rec;
            if (NewRecord(ResultMngr, kSwmm5Kinds[K], i, Items, rec) != 0)
                return -1;
            if (rec.Db && Store(rec, K, Items, values, Count) != 0)
                return -1;
        }
        return 0;
    }

    // Drain areas with evaporation and infiltration apart lose both; their
    // runoff follows them.
    void AreaValues(float* Values) const
    {
        if (!mLayout.SplitLosses)
            return;
        Values[2] += Values[3];
        Values[3] = Values[4];
    }

    // Starts the record of object Index of kind Kind in the result table of
    // its type: Rec.Db stays null when the values are dropped. -1 when no
    // record could be appended.
    int NewRecord(uint16_t ResultMngr, int Kind, int32_t Index, const std::vector<Swmm5Item>& Items,
                  Swmm5Record& Rec)
    {
        const auto at = mRegister.find({Kind, Index});
        const Swmm5RegEntry none;
        const Swmm5RegEntry& entry = at != mRegister.end() ? at->second : none;
        if (entry.Mngr != 0 && entry.Mngr != Kind) {
            CKyxObjArr* mngr = epa::Mngr(entry.Mngr);
            if (Kind != LEIMNGR || !mngr || !mngr->IsStrek()) {
                // Told once per object, not once per period.
                if (mWrongKind.insert({Kind, Index}).second)
                    AssertFailed("resObj->Typ == parentTyp || resObj->Typ == 0", __FILE__, __LINE__);
                return 0;
            }
            const int own = GetMngrNoOfTyp(entry.Mngr);
            if (own <= 0)
                return 0;
            ResultMngr = uint16_t(own);
        }
        CKyxObjArr* results = epa::Mngr(ResultMngr);
        CKyxDbObj* db = results && results->HasDB() ? results->DB() : nullptr;
        if (!db || !db->HasFile())
            return 0;
        if (db->Append(0, 1) != 0) {
            TraceMsg(0, "ImportSWMM5Out: no record can be appended to the result table of type %d\n",
                     int(ResultMngr));
            return -1;
        }
        Rec.Db = db;
        Rec.Cols = &Columns(mResultCols, *results, *db, Items);
        if (Rec.Cols->Time > 0)
            db->PutText(Rec.Cols->Time, mTime.c_str());
        CKyxObjArr* owner = epa::Mngr(entry.Mngr);
        if (owner && entry.ObjNo >= 1 && entry.ObjNo <= owner->Count())
            Rec.Elem = dynamic_cast<CGraficObjwDB*>(owner->GetObj(entry.ObjNo));
        if (Rec.Elem && results->mFldMap) {
            CClientID ref(Rec.Elem);
            if (ref.ReadWriteRec(db, results->mFldMap.get(), 1, 0) != 0)
                TraceMsg(0, "ImportSWMM5Out: the reference to \"%s\" is incomplete\n", entry.Name.c_str());
            // The drain areas' values go into their result records only.
            if (Kind != kSwmm5Kinds[0] && Rec.Elem->DB())
                Rec.ElemCols = &Columns(mElemCols, *owner, *Rec.Elem->DB(), Items);
        }
        return 0;
    }

    const Swmm5Columns& Columns(std::map<uint16_t, Swmm5Columns>& Cache, CKyxObjArr& Mngr, CKyxDbObj& Db,
                                const std::vector<Swmm5Item>& Items)
    {
        auto at = Cache.find(Mngr.MngrIndex());
        if (at == Cache.end())
            at = Cache.emplace(Mngr.MngrIndex(), ResolveSwmm5Columns(Mngr, Db, Items)).first;
        return at->second;
    }

    int Store(Swmm5Record& Rec, int K, const std::vector<Swmm5Item>& Items, const float* Values, int32_t Count)
    {
        const bool element = Rec.ElemCols && Rec.Elem->GoToRec() == 0;
        for (size_t i = 0; i < Items.size(); ++i) {
            if (Items[i].Index >= Count || (K == 2 && i == kLinkFroudeItem && mLayout.SplitLosses))
                continue;
            const double value = Values[Items[i].Index];
            if (Rec.Cols->Items[i] > 0)
                Rec.Db->PutDouble(Rec.Cols->Items[i], value);
            if (element && Rec.ElemCols->Items[i] > 0)
                (void)Rec.Elem->SetDouble(Rec.ElemCols->Items[i], value);
        }
        if (K == 1 && element)
            NodeHeights(Rec);
        if (K == 2) {
            if (Rec.Cols->Flow > 0 && kLinkFlowIndex < Count)
                Rec.Db->PutDouble(Rec.Cols->Flow, Values[kLinkFlowIndex]);
            if (Rec.Cols->Vm > 0 && kLinkVelocityIndex < Count)
                Rec.Db->PutDouble(Rec.Cols->Vm, Values[kLinkVelocityIndex]);
        }
        if (element && Rec.Elem->FlushRec() != 0) {
            TraceMsg(0, "ImportSWMM5Out: the values of element %ld cannot be written\n", long(Rec.Elem->ArrNo()));
            return -1;
        }
        if (Rec.Db->WriteNewRec() != 0) {
            TraceMsg(0, "ImportSWMM5Out: a result record cannot be written\n");
            return -1;
        }
        return 0;
    }

    // The node's ground height and invert into its result record.
    void NodeHeights(Swmm5Record& Rec)
    {
        if (Rec.Cols->GeoH > 0)
            Rec.Db->PutDouble(Rec.Cols->GeoH, Rec.Elem->dGetFld(Rec.ElemCols->GeoH));
        if (Rec.Cols->Invert > 0)
            Rec.Db->PutDouble(Rec.Cols->Invert, Rec.Elem->dGetFld(Rec.ElemCols->Invert));
    }

    CSwmm5OutFile& mFile;
    const Swmm5OutLayout& mLayout;
    const Swmm5Register& mRegister;
    std::string mTime;
    std::map<uint16_t, Swmm5Columns> mResultCols;
    std::map<uint16_t, Swmm5Columns> mElemCols;
    std::set<std::pair<int, int32_t>> mWrongKind;
};

CGraficObjwDB* FindSwmm5Name(int Kind, const std::string& Name)
{
    if (Kind != 1)
        return FindObjByZOLVEXID(Name.c_str());
    CKyxObjArr* nodes = epa::Mngr(KNOMNGR);
    if (!nodes || !nodes->LocalIDIndex() || !nodes->Desc() || !nodes->Desc()->LocalIDFld())
        return nullptr;
    return nodes->FindLocalID(Name.c_str());
}

// The element of kind Kind that the input file wrote as Written, among
// the types the file's objects of that kind come from.
CGraficObjwDB* FindSwmm5WrittenName(CSwmm5WrittenNames& Names, int Kind, const std::string& Written)
{
    static const std::vector<uint16_t> kNodes = {KNOMNGR};
    static const std::vector<uint16_t> kAreas = {FLAMNGR};
    static const std::vector<uint16_t> kLinks = {LEIMNGR, RUCKMNGR, OUTLETMNGR, WEIRMNGR, PUMMNGR, VENMNGR};
    const std::vector<uint16_t>* types = Kind == 1 ? &kNodes : Kind == 55 ? &kAreas : Kind == 2 ? &kLinks : nullptr;
    for (size_t i = 0; types && i < types->size(); ++i)
        if (CGraficObjwDB* obj = Names.Find((*types)[i], Written))
            return obj;
    return nullptr;
}

} // namespace

int RegisterSWMM5Names(const Swmm5OutLayout& Layout, Swmm5Register& Register)
{
    Register.clear();
    int dontAsk = 0;
    CSwmm5WrittenNames written;
    for (size_t k = 0; k < 4; ++k) {
        const int kind = kSwmm5Kinds[k];
        for (size_t i = 0; i < Layout.Names[k].size(); ++i) {
            Swmm5RegEntry entry;
            entry.Name = Layout.Names[k][i];
            std::replace(entry.Name.begin(), entry.Name.end(), '$', ' ');
            CGraficObjwDB* obj = FindSwmm5Name(kind, entry.Name);
            if (!obj)
                obj = FindSwmm5WrittenName(written, kind, Layout.Names[k][i]);
            if (obj && obj->Manager()) {
                entry.Mngr = obj->Manager()->MngrIndex();
                entry.ObjNo = obj->ArrNo();
            } else if (AskContinue(&dontAsk, GetStr1(kTxtNameNotFound), entry.Name.c_str()) == 0) {
                return -1;
            }
            Register[{kind, int32_t(i)}] = std::move(entry);
        }
    }
    return 0;
}

std::map<uint16_t, int64_t> SWMM5ResultTables(const Swmm5OutLayout& Layout, const Swmm5Register& Register)
{
    std::map<uint16_t, int64_t> tables = {
        {kAreaResults, Layout.S()}, {kNodeResults, Layout.N()}, {kPipeResults, 0}};
    std::map<uint16_t, uint16_t> own;
    for (const auto& [key, entry] : Register) {
        if (key.first != LEIMNGR)
            continue;
        uint16_t t = kPipeResults;
        if (entry.Mngr != 0 && entry.Mngr != LEIMNGR) {
            if (!own.count(entry.Mngr))
                own[entry.Mngr] = uint16_t(std::max(0, GetMngrNoOfTyp(entry.Mngr)));
            t = own[entry.Mngr];
        }
        if (t != 0)
            ++tables[t];
    }
    return tables;
}

int ReadSWMM5OutPeriods(CSwmm5OutFile& File, const Swmm5OutLayout& Layout, const Swmm5Register& Register,
                        std::string& FirstTime)
{
    return CSwmm5PeriodReader(File, Layout, Register).Run(FirstTime);
}
