// The sub-network filter: its chooser, its pass over the objects and the
// count of what it hides.
#include "SOURCE/elemdlg/SubnetFilter.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/NameList.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/CoreGraficObj.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/shell/StatusProgress.h"
#include "SOURCE/tables/CFldRef.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kSrc = "KYXDGEBU";
constexpr int kTxtSubnetEntry = 2877; // "sub-network %d (%d objects)"
constexpr int kTxtSubnetTitle = 2878;

CNetMngrData* NetData()
{
    return gNetzMngr && gNetzMngr->mIsOpen ? gNetzMngr->Data() : nullptr;
}

// The states belong to the network they were chosen for; another network
// starts with all sub-networks shown.
struct SubnetStates {
    std::string Network;
    std::vector<int32_t> States;
};

std::string NetworkKey()
{
    return gNetzMngr ? (gNetzMngr->mNetDir / gNetzMngr->mNetName).string() : std::string();
}

// The manager of type t when its objects can carry a sub-network number:
// graphic objects, a table, at least one object and a NETZNR column.
CKyxObjArr* SubnetMngr(uint16_t t)
{
    CKyxObjArr* arr = gNetzMngr->Obj(t);
    if (!arr || !arr->Desc() || !arr->Desc()->HasObjects() || !arr->HasDB() || !arr->DB() || arr->Count() < 1)
        return nullptr;
    return arr->DB()->FldNo("NETZNR") > 0 ? arr : nullptr;
}

// The NETZNR of every record of the manager's table: from the table's
// cached column (16 or 32 bits) when it keeps one, else read record by
// record, so that a type whose column is not cached is filtered all the
// same. Empty when a record cannot be read.
std::vector<int32_t> NetzNrValues(CKyxObjArr* arr)
{
    CKyxDbObj* db = arr->DB();
    const int16_t no = db->FldNo("NETZNR");
    const int32_t records = std::min(arr->RecCount(), arr->Count());
    std::vector<int32_t> values(size_t(std::max(records, 0)), 0);
    const int typ = db->SizeTyp(no);
    if (db->Arr(no) && (typ == TYPSHORT || typ == TYPLONG)) {
        CFldRef ref("NETZNR", int(no));
        const void* column = db->CacheArr(ref, typ, 0);
        if (!column) {
            AssertFailed("ptr = gNetzMngr->Obj(Typ)->DB()->sCacheArr(Fld, 0)", kSrc, __LINE__);
            return {};
        }
        for (int32_t i = 0; i < records; ++i)
            values[size_t(i)] = typ == TYPSHORT ? static_cast<const int16_t*>(column)[i]
                                                : static_cast<const int32_t*>(column)[i];
        return values;
    }
    for (int32_t i = 0; i < records; ++i) {
        if (db->ReadRec(i) != 0) {
            TraceMsg(0, "Sub-network filter: record %d of %s cannot be read\n", int(i + 1), arr->Name());
            return {};
        }
        values[size_t(i)] = db->GetLong(no);
    }
    return values;
}

// Calls fn(object, NETZNR) for every object of the type that has a
// record; false when the numbers cannot be had.
template <class Fn>
bool ForEachNetzNr(CKyxObjArr* arr, Fn fn)
{
    const std::vector<int32_t> values = NetzNrValues(arr);
    if (values.empty())
        return arr->RecCount() == 0;
    for (int32_t i = 1; i <= int32_t(values.size()); ++i)
        if (CCoreGraficObj* obj = arr->GetObj(i))
            fn(*obj, values[size_t(i - 1)]);
    return true;
}

} // namespace

void GrowSubnetStates(std::vector<int32_t>& states, int32_t maxNo)
{
    const size_t wanted = std::max(states.size(), size_t(std::max(maxNo, 0)) + 1);
    states.resize(wanted, 1);
}

std::vector<int32_t> CountObjectsPerSubnet(int32_t maxNo)
{
    std::vector<int32_t> counts(size_t(std::max(maxNo, 0)) + 1, 0);
    if (!NetData())
        return counts;
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t)
        if (CKyxObjArr* arr = SubnetMngr(t))
            (void)ForEachNetzNr(arr, [&counts](CCoreGraficObj&, int32_t no) {
                if (no >= 0 && size_t(no) < counts.size())
                    ++counts[size_t(no)];
            });
    return counts;
}

std::vector<int32_t>& SubnetStateArray()
{
    static SubnetStates kept;
    if (kept.Network != NetworkKey()) {
        kept.Network = NetworkKey();
        kept.States.clear();
    }
    return kept.States;
}

int SubnetChooser()
{
    CNetMngrData* data = NetData();
    if (!data)
        return 0;
    const int32_t maxNo = std::max(data->mSubNetCount, 0);
    std::vector<int32_t>& kept = SubnetStateArray();
    GrowSubnetStates(kept, maxNo);
    const std::vector<int32_t> counts = CountObjectsPerSubnet(maxNo);
    NameList names;
    for (int32_t k = 0; k <= maxNo; ++k) {
        char text[256];
        std::snprintf(text, sizeof text, GetStr1(kTxtSubnetEntry), int(k), int(counts[size_t(k)]));
        names.emplace_back(text);
    }
    // The check list shows the entries 0 .. N; states beyond stay as kept.
    std::vector<int32_t> states(kept.begin(), kept.begin() + maxNo + 1);
    const std::string title = GetStr1(kTxtSubnetTitle);
    if (!CheckListDlog(names, states, title.c_str()))
        return 0;
    std::copy(states.begin(), states.end(), kept.begin());
    return 1;
}

int ApplySubnetFilter()
{
    CNetMngrData* data = NetData();
    if (!data)
        return 0;
    const std::vector<int32_t>& states = SubnetStateArray();
    (void)LockHandles(1);
    int result = 0;
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj && result == 0; ++t) {
        CKyxObjArr* arr = SubnetMngr(t);
        if (!arr)
            continue;
        const std::string title = GetStr1(kTxtSubnetTitle);
        (void)StatusProgress(0, 0, 0, 0, "%s %s", title.c_str(), arr->Name());
        const bool ok = ForEachNetzNr(arr, [&states](CCoreGraficObj& obj, int32_t no) {
            const bool hide = no >= 0 && size_t(no) < states.size() && states[size_t(no)] == 0;
            obj.mState = hide ? (obj.mState | OBJSTATE_STATEHIDDEN) : (obj.mState & ~OBJSTATE_STATEHIDDEN);
        });
        if (!ok)
            result = -1;
    }
    (void)UnLockHandles(1);
    return result;
}

int32_t CountSubnetHiddenObjects()
{
    if (!NetData())
        return 0;
    int32_t count = 0;
    for (uint16_t t = 1; t <= gNetzMngr->mMaxObj; ++t) {
        CKyxObjArr* arr = gNetzMngr->Obj(t);
        if (!arr || !arr->Desc() || !arr->Desc()->HasObjects())
            continue;
        for (int32_t i = 1; i <= arr->Count(); ++i)
            if (const CCoreGraficObj* obj = arr->GetObj(i); obj && obj->IsStateHidden())
                ++count;
    }
    return count;
}
