// The layer edit lists, kept by the layer window and the layer dialog.
#include "SOURCE/elemdlg/LayerEditList.h"

#include "SOURCE/base/Trace.h"

#include <algorithm>

namespace {

struct Lists {
    std::vector<CLayerEditItem> full;
    std::vector<CLayerEditItem> compact;
    int viewState = 0;
};

Lists& TheLists()
{
    static Lists lists;
    return lists;
}

std::vector<CLayerEditItem>& ListOf(int compact)
{
    return compact ? TheLists().compact : TheLists().full;
}

const CLayerEditItem* Find(int key, int compact)
{
    const auto& list = ListOf(compact);
    const auto it = std::find_if(list.begin(), list.end(), [&](const CLayerEditItem& i) { return i.Key == key; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

void SetLayerEditList(int compact, std::vector<CLayerEditItem> items)
{
    ListOf(compact) = std::move(items);
}

const CLayerEditItem* GetCurLayerEditListItem(int key, int compact)
{
    if (const CLayerEditItem* item = Find(key, compact))
        return item;
    TraceMsg(0, "GetCurLayerEditListItem, item not found!\n");
    const auto& list = ListOf(compact);
    return list.empty() ? nullptr : &list.front();
}

int GetCurLayerLockedAttribs(int key, int compact)
{
    if (const CLayerEditItem* item = Find(key, compact))
        return item->LockedAttribs;
    TraceMsg(0, "GetCurLayerLockedAttribs, item not found!\n");
    return 0;
}

void SetLayerViewState(int on)
{
    TheLists().viewState = on ? 1 : 0;
}

int IsLayerSwitchedOff(uint32_t flags)
{
    return TheLists().viewState ? (flags & LAYER_OFF_IN_STATE) != 0 : (flags & LAYER_OFF_OUT_STATE) != 0;
}
