// Transient gas simulation: entering and moving nodes of the node table.
#include "zlxmrx/MrxNodes.h"

#include "zlxmrx/MrxRoutines.h"

#include <algorithm>

namespace {

// Moves the entry at `from` of a per-node list to `to` with its own value;
// the entries between shift one place towards `from`.
template <class T>
void Shift(std::vector<T>& list, int32_t from, int32_t to)
{
    if (from < to)
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
    else if (to < from)
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

// Moves the node at `from` to `to` with its name, its limits and all it
// holds by position (height, height mark, profile slot, time function); the
// nodes between shift one place towards `from` with theirs.
void Place(MrxData& d, const Word& name, float pmin, float pmax, int32_t from, int32_t to)
{
    SCHIEB(d.KNAME, name, from, to);
    SCHIRE(d.PMIN, d.PMAX, pmin, pmax, from, to);
    Shift(d.HGEO, from, to);
    Shift(d.KHOEH, from, to);
    Shift(d.IPROF, from, to);
    Shift(d.KNZFKT, from, to);
}

// A new node's slot at the end of the table holds nothing of its own yet.
void ClearSlot(MrxData& d, int32_t at)
{
    d.HGEO[at] = 0.0f;
    d.KHOEH[at] = 0;
    d.IPROF[at] = 0;
    d.KNZFKT[at] = 0;
}

// Raises the feed group by one; false when it is full (reported, counted).
bool GrowFeeds(MrxData& d)
{
    const int32_t before = d.NKGRP[1];
    ++d.NKGRP[1];
    GRENZE(d, d.NKGRP[1], LIM_NSMAX1);
    return d.NKGRP[1] != before;
}

} // namespace

int32_t GroupEnd(const MrxData& d, int32_t group)
{
    int32_t end = 0;
    for (int32_t g = 1; g <= group; ++g)
        end += d.NKGRP[g];
    return end;
}

int32_t FindNode(const MrxData& d, const Word& name)
{
    return LISUCH(d.KNAME, name, 1, d.NKNOT);
}

int32_t EnterNode(MrxData& d, const Word& name, int32_t group, float pmin, float pmax)
{
    const int32_t before = d.NKNOT;
    ++d.NKNOT;
    GRENZE(d, d.NKNOT, LIM_NKMAX1);
    if (d.NKNOT == before)
        return 0;
    if (group == 1) {
        if (!GrowFeeds(d)) {
            d.NKNOT = before;
            return 0;
        }
    } else {
        ++d.NKGRP[group];
    }
    const int32_t to = GroupEnd(d, group);
    ClearSlot(d, d.NKNOT);
    Place(d, name, pmin, pmax, d.NKNOT, to);
    return to;
}

int32_t MoveToFeeds(MrxData& d, int32_t position, float pmin, float pmax)
{
    if (!GrowFeeds(d))
        return 0;
    --d.NKGRP[2];
    const int32_t to = d.NKGRP[1];
    const Word name = d.KNAME[position];   // its slot is overwritten by the move
    Place(d, name, pmin, pmax, position, to);
    return to;
}

int32_t MoveFromPipes(MrxData& d, int32_t position, int32_t group)
{
    if (group == 1) {
        if (!GrowFeeds(d))
            return 0;
    } else {
        ++d.NKGRP[group];
    }
    --d.NKGRP[2];
    const int32_t to = GroupEnd(d, group);
    const Word name = d.KNAME[position];
    Place(d, name, d.PMIN[position], d.PMAX[position], position, to);
    return to;
}

int32_t NodeGroup(const MrxData& d, int32_t position)
{
    int32_t group = 1;
    while (group < 5 && position > GroupEnd(d, group))
        ++group;
    return group;
}
