// The layer edit lists: filtering, filling the owner-drawn list, the check
// columns with the group rule, and writing the list back.
#include "SOURCE/elemdlg/LayerLists.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/InputPalette.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/NameListDlog.h"
#include "SOURCE/editor/EdiDlgState.h"
#include "SOURCE/elemdlg/LayerEditList.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/NativeMsgHook.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/OwnerLists.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/ListRows.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr int kNoLayerText = 1568;
// Check column of the visible and the active bit.
constexpr int kVisibleColumn = 0;
constexpr int kActiveColumn = 1;

struct LayerLists {
    std::vector<CProjectRec> Window;
    std::vector<CProjectRec> Dialog;
    CProjectMap Work;
    CProjectMap Snapshot;
    int HousesHidden = 0;
};

LayerLists& Lists()
{
    static LayerLists lists;
    return lists;
}

std::string Upper(const char* text)
{
    std::string s = text ? text : "";
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool IsBlank(const char* text)
{
    return !text || std::strspn(text, " ") == std::strlen(text);
}

// The group text up to the first "-"; whether it had one.
std::string MasterPart(const char* group, bool* variant)
{
    const std::string g = Upper(group);
    const size_t dash = g.find('-');
    if (variant)
        *variant = dash != std::string::npos;
    return g.substr(0, dash);
}

bool SameNoCase(const char* a, const char* b)
{
    return Upper(a) == Upper(b);
}

// The rows of the owner-drawn list: the records with their inherited locks.
void PublishRows(int network)
{
    const CProjectMap* map = LayerMapOf(network);
    std::vector<CLayerEditItem> rows;
    for (const CProjectRec& rec : LayerEditList(network)) {
        CLayerEditItem item;
        item.Key = rec.mID;
        item.Flags = rec.LoadFlags();
        item.ColorIndex = rec.mColor;
        item.LockedAttribs = map ? InheritedLocks(*map, rec) : 0;
        item.HasOwnLink = rec.mParentID != 0;
        rows.push_back(std::move(item));
    }
    SetLayerEditList(network ? 1 : 0, std::move(rows));
}

bool IsDescendant(const std::vector<CProjectRec>& list, const CProjectRec& rec, uint16_t ancestor)
{
    uint16_t parent = rec.mParentID;
    for (int depth = 0; parent != 0 && depth < PRJ_MAXDEPTH; ++depth) {
        if (parent == ancestor)
            return true;
        const auto it =
            std::find_if(list.begin(), list.end(), [parent](const CProjectRec& r) { return r.mID == parent; });
        if (it == list.end())
            return false;
        parent = it->mParentID;
    }
    return false;
}

void RepaintRow(WINDOW list, int row, int network)
{
    if (list != NULL_WIN)
        SetLayerRow(list, row, GetOwnerListValue(list, row), network ? 1 : 0);
}

// Applies the new state of mask m to one record: the active column takes
// the visible bit along.
void SetColumnBits(CProjectRec& rec, uint32_t m, bool on)
{
    uint32_t flags = rec.LoadFlags();
    if (m == (1u << kActiveColumn))
        flags = SetFlagBit(flags, PRJ_VISIBLE, on);
    rec.mFlags = SetFlagBit(flags, m, on);
}

} // namespace

std::vector<CProjectRec>& LayerEditList(int network)
{
    return network ? Lists().Window : Lists().Dialog;
}

int& LayerDlgHousesHidden()
{
    return Lists().HousesHidden;
}

CProjectMap& LayerWorkMap()
{
    return Lists().Work;
}

CProjectMap& LayerWorkSnapshot()
{
    return Lists().Snapshot;
}

CProjectMap* LayerMapOf(int network)
{
    if (!network)
        return &Lists().Work;
    CNetMngrData* data = gNetzMngr ? gNetzMngr->Data() : nullptr;
    return data ? &data->ProjectMap() : nullptr;
}

void RebuildEditList(const char* filter, int network)
{
    std::vector<CProjectRec>& list = LayerEditList(network);
    list.clear();
    const CProjectMap* map = LayerMapOf(network);
    if (!map)
        return;
    const std::string wanted = Upper(filter);
    for (const auto& [id, rec] : map->Projects()) {
        if (wanted.empty() || Upper(rec.mTitle).find(wanted) != std::string::npos)
            list.push_back(rec);
    }
    // The list shows the layers in the order of their full names.
    std::sort(list.begin(), list.end(), [](const CProjectRec& a, const CProjectRec& b) {
        return Upper(a.mFullName[0] ? a.mFullName : a.mTitle) < Upper(b.mFullName[0] ? b.mFullName : b.mTitle);
    });
}

void FillLayerList(WINDOW list, const char* selectTitle, int network)
{
    PublishRows(network);
    if (list == NULL_WIN)
        return;
    const int top = kit::ListTopIndex(list);
    xvt_list_suspend(list);
    xvt_list_clear(list);
    for (const CProjectRec& rec : LayerEditList(network)) {
        std::string text;
        for (int level = 0; level < rec.mDepth; ++level)
            text += "+ ";
        text += rec.mTitle;
        const int row = InsertLayerRow(list, text.c_str(), -1, rec.mID, network ? 1 : 0);
        if (row >= 0 && selectTitle && std::strcmp(rec.mTitle, selectTitle) == 0)
            xvt_list_set_sel(list, row, true);
    }
    kit::SetListTopIndex(list, std::max(0, std::min(top, xvt_list_count_all(list) - 2)));
    xvt_list_resume(list);
}

int ToggleLayerColumn(WINDOW list, int row, int column, int network)
{
    std::vector<CProjectRec>& recs = LayerEditList(network);
    const uint32_t m = 1u << column;
    const int key = GetOwnerListValue(list, row);
    const auto master = std::find_if(recs.begin(), recs.end(), [key](const CProjectRec& r) { return r.mID == key; });
    if (master == recs.end()) {
        AssertFailed("masterIt != outList.end()", __FILE__, __LINE__);
        return -1;
    }
    bool on = (master->LoadFlags() & m) == 0;
    if (!IsShiftDown() && !IsBlank(master->mGroup) && master->mParentID == 0 &&
        (column == kVisibleColumn || column == kActiveColumn)) {
        const uint32_t mask = column == kActiveColumn ? (m | PRJ_VISIBLE) : m;
        ApplyGroupVariant(*master, mask, network, list);
        on = true;
    }
    const uint16_t clicked = master->mID;
    const int rows = xvt_list_count_all(list);
    for (int i = 0; i < rows && i < int(recs.size()); ++i) {
        if (i != row && !kit::IsListLineSelected(list, i))
            continue;
        if (!kit::IsListLineSelected(list, i))
            xvt_list_set_sel(list, i, true);
        CProjectRec& rec = recs[size_t(i)];
        if (rec.mID != GetOwnerListValue(list, i)) {
            AssertFailed("it->ID == GetMultiCheckBoxListState(win, i)", __FILE__, __LINE__);
            return -1;
        }
        const uint32_t flags = rec.LoadFlags();
        if (m == PRJ_VISIBLE && ((flags & PRJ_AUTOSHOW) || IsHiddenInCurrentView(flags)))
            continue;
        SetColumnBits(rec, m, on);
        if (rec.mID == clicked)
            rec.mResults.mCalcErr = 0;
        RepaintRow(list, i, network);
    }
    PublishRows(network);
    for (int i = 0; i < rows && i < int(recs.size()); ++i) {
        if (IsDescendant(recs, recs[size_t(i)], clicked))
            RepaintRow(list, i, network);
    }
    return 0;
}

void ApplyGroupVariant(const CProjectRec& clicked, uint32_t mask, int network, WINDOW list)
{
    if (IsBlank(clicked.mGroup))
        return;
    bool variant = false;
    const std::string master = MasterPart(clicked.mGroup, &variant);
    const auto apply = [&](CProjectRec& rec) {
        if (rec.mParentID != 0)
            return false;
        if (variant && SameNoCase(rec.mGroup, clicked.mGroup))
            rec.mFlags = rec.LoadFlags() | mask;
        else if (MasterPart(rec.mGroup, nullptr) == master)
            rec.mFlags = rec.LoadFlags() & ~mask;
        else
            return false;
        return true;
    };
    if (CProjectMap* map = LayerMapOf(network)) {
        for (auto& [id, rec] : map->Projects())
            (void)apply(rec);
    }
    std::vector<CProjectRec>& recs = LayerEditList(network);
    for (size_t i = 0; i < recs.size(); ++i) {
        if (apply(recs[i]) && list != NULL_WIN && int(i) < xvt_list_count_all(list))
            RepaintRow(list, int(i), network);
    }
}

int WriteBackEditList(int toNetwork, int network)
{
    CProjectMap* netMap = LayerMapOf(1);
    CProjectMap copy;
    if (network) {
        if (!netMap)
            return -1;
        copy = *netMap;
    }
    CProjectMap& target = network ? copy : Lists().Work;
    for (const CProjectRec& rec : LayerEditList(network)) {
        if (CProjectRec* held = target.FindID(rec.mID))
            *held = rec;
        else
            (void)target.Insert(rec);
    }
    if (!toNetwork)
        return 0;
    if (!netMap)
        return -1;
    if (&target != netMap)
        *netMap = target;
    return 0;
}

int ApplyProjectList(const CProjectMap* oldMap)
{
    if (!gNetzMngr || !gNetzMngr->Data() || !gNetzMngr->mIsOpen)
        return 0;
    gNetzMngr->Data()->ProjectMap().ReadAllProjectStati(oldMap);
    gNetzMngr->SetVisibles();
    const int rc = gNetzMngr->SaveProjectList();
    if (rc != 0)
        TraceMsg(0, "ApplyProjectList: the project list was not saved\n");
    UpdateAllEdiWins(1);
    ReopenInputPalette(0);
    return rc != 0 ? -1 : 0;
}

int InheritedLocks(const CProjectMap& map, const CProjectRec& rec)
{
    int locks = 0;
    uint16_t parent = rec.mParentID;
    for (int depth = 0; parent != 0 && depth < PRJ_MAXDEPTH; ++depth) {
        const CProjectRec* up = map.FindID(parent);
        if (!up)
            break;
        const uint32_t flags = up->LoadFlags();
        if (!(flags & PRJ_VISIBLE))
            locks |= 1;
        if (!(flags & PRJ_ACTIVE))
            locks |= 2;
        locks |= int((flags & (PRJ_LOCKED | PRJ_DRAGLOCKED | PRJ_SELLOCKED)) >> 2) << 2;
        parent = up->mParentID;
    }
    return locks;
}

CProjectRec* GetCurLayerEditRec(int id, int network)
{
    std::vector<CProjectRec>& recs = LayerEditList(network);
    const auto it = std::find_if(recs.begin(), recs.end(), [id](const CProjectRec& r) { return r.mID == id; });
    if (it != recs.end())
        return &*it;
    TraceMsg(0, "GetCurLayerEditListItem, item not found!\n");
    return recs.empty() ? nullptr : &recs.front();
}

uint32_t SetFlagBit(uint32_t flags, uint32_t bit, int on)
{
    if (!std::has_single_bit(bit)) {
        AssertFailed("bitNo < 32", __FILE__, __LINE__);
        return flags;
    }
    return on ? flags | bit : flags & ~bit;
}

int IsHiddenInCurrentView(uint32_t flags)
{
    return (flags & (gOptnGraf.Scheme ? PRJ_HIDESCHEME : PRJ_HIDETOPO)) ? 1 : 0;
}

int SelectLayerDlog(int* id, int withNone)
{
    CProjectMap* map = LayerMapOf(1);
    if (!map || !id)
        return 0;
    NameList names;
    TagList tags;
    if (withNone) {
        names.emplace_back(GetStr1(kNoLayerText));
        tags.push_back(-1);
    }
    for (const auto& [key, rec] : map->Projects()) {
        names.emplace_back(rec.mTitle);
        tags.push_back(key);
    }
    if (names.empty())
        return 0;
    gDlgData.Result = 0;
    const int32_t chosen = SelectFromNameList(names, &tags, *id);
    if (gDlgData.Result == 2)
        return 0;
    *id = chosen;
    return 1;
}
