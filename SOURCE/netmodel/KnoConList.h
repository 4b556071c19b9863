// Node connection lists: for every node of one node manager the numbers of
// the link objects of one link manager that start or end there, so that the
// links at a node and the link between two nodes are found without a scan
// over all links. One process-wide list serves the network (nodes and
// pipes); tools build local lists for their own managers.
#pragma once

#include <cstdint>

class CCoreGraficObj;

// The link numbers of one node: up to three inline followed by 0, or, once
// more are needed, -1 and the capacity in the first two elements and the
// numbers in an outside block of that many elements, 0-terminated. The
// outside block is held in its own member (a pointer does not fit an
// element). All zero is the empty entry.
struct CGrowArr {
    static constexpr int32_t kInline = 4;
    static constexpr int32_t kGrowStep = 16;

    int IsOverflow() const { return mData[0] == -1 ? 1 : 0; }
    int32_t Capacity() const { return IsOverflow() ? mData[1] : kInline; }
    // The keys before the terminating 0.
    int32_t Count() const;
    // Key i (0-based), 0 beyond the last.
    int32_t Get(int32_t i) const;
    // Adds key (above 0): its 1-based position when already there, else the
    // new position after growing when needed; 0 when the grow failed.
    int32_t Add(int32_t key);
    // Removes the first equal key; 1 when one was removed.
    int Remove(int32_t key);
    // Frees the outside block and empties the entry.
    void Free();

    int32_t mData[kInline];
    int32_t* mOutside;

private:
    const int32_t* Keys() const { return IsOverflow() ? mOutside : mData; }
    int32_t* Keys() { return IsOverflow() ? mOutside : mData; }
    // Moves the keys into a new outside block of newCount zeroed elements.
    bool Grow(int64_t newCount);
};

class CKnoConList {
public:
    // An empty list over these managers.
    explicit CKnoConList(int16_t knoMngr = 1, int16_t strMngr = 2);
    ~CKnoConList();
    CKnoConList(const CKnoConList&) = delete;
    CKnoConList& operator=(const CKnoConList&) = delete;

    // Stores the managers and allocates count + 1 empty entries: 1, or 0
    // when the list is already allocated or memory runs out.
    int AllocConList(int32_t count, int16_t knoMngr, int16_t strMngr);
    // Allocates for the node manager's objects and adds every link of the
    // link manager: 0, or -1 when the allocation failed.
    int BuildConList(int16_t knoMngr, int16_t strMngr);
    // Frees every outside block and the entries.
    void ClearConList();

    // The number of links at a node (entry 0 for a number beyond the node
    // manager, after an assertion).
    int32_t ConCount(int32_t nodeNo);
    // The link of the ndx-th key (0-based) at a node; null beyond.
    CCoreGraficObj* ConListGetObj(int32_t nodeNo, int32_t ndx);
    // Adds linkNo at both nodes (node 0 skipped), growing the list for
    // node numbers beyond it: 1, or 0 when not allocated or the grow
    // failed.
    int AddStr(int32_t startNo, int32_t endNo, int32_t linkNo);
    // Removes linkNo at both nodes within the count; 1, or 0 when not
    // allocated.
    int RemoveStr(int32_t startNo, int32_t endNo, int32_t linkNo);
    // The same with the link's end nodes; nothing for a deleted link.
    int AddStrObj(CCoreGraficObj* link, int32_t linkNo);
    int RemoveStrObj(CCoreGraficObj* link, int32_t linkNo);
    // Object linkNo of the link manager, or null.
    CCoreGraficObj* GetStrObj(int32_t linkNo);
    // From key position pos of the node's entry on, the next link not
    // deleted that leads to another node: otherNode, link and pos are set,
    // 1; 0 at the end. The caller advances pos.
    int NextCon(int32_t nodeNo, int32_t& otherNode, CCoreGraficObj*& link, int32_t& pos);
    // The link between two nodes: through the list, then over the links of
    // the other link managers of manager 1; null when none.
    CCoreGraficObj* FindStrBetween(int32_t nodeA, int32_t nodeB);
    // Whether link ends must be mapped to node numbers of this list's
    // node manager.
    void ConListCheckMixedNodes();

    int IsBuilt() const { return mConList != nullptr; }
    int32_t Count() const { return mCount; }

    int16_t mKnoMngr = 1;
    int16_t mStrMngr = 2;
    CGrowArr* mConList = nullptr;
    void* mConListHandle = nullptr;
    int32_t mCount = 0;
    int mMixed = 0;

private:
    // The node's entry; entry 0 beyond the node manager's count.
    CGrowArr* Entry(int32_t nodeNo);
    // The link's start and end node numbers in this list's node manager;
    // false for a deleted link or an object that is no link.
    bool EndsOf(CCoreGraficObj* link, int32_t& startNo, int32_t& endNo) const;
    // Grows the entries to cover node number maxNo.
    bool Cover(int32_t maxNo);
};

// The network's list and the shortcut to its entries (null while it is not
// built).
extern CKnoConList gKnoConList;
extern CGrowArr* gConList;

int BuildGlobalConList(int16_t knoMngr, int16_t strMngr);
void ClearGlobalConList();
int AllocGlobalConList(int32_t count);
int AddStrToGlobalConList(int32_t startNo, int32_t endNo, int32_t linkNo);
int AddObjToGlobalConList(CCoreGraficObj* link, int32_t linkNo);
int RemoveStrFromGlobalConList(CCoreGraficObj* link, int32_t linkNo);
int RemoveStrGlobal(int32_t startNo, int32_t endNo, int32_t linkNo);
CCoreGraficObj* GetConListLinkObj(int32_t linkNo);
int32_t GlobalConCount(int32_t nodeNo);
int NextConGlobal(int32_t nodeNo, int32_t& otherNode, CCoreGraficObj*& link, int32_t& pos);
CCoreGraficObj* FindStrBetweenGlobal(int32_t nodeA, int32_t nodeB);
// 1 when the global list is built for these managers.
int IsGlobalConList(int16_t knoMngr, int16_t strMngr);

// The links at a node, one after the other: through the global list when it
// is built for the node's managers, then the links of the other link
// managers; without it every link of the node's managers. Each candidate
// is asked whether it belongs to the node.
class CKnoConIter {
public:
    explicit CKnoConIter(CCoreGraficObj* node);
    // The current link; null at the end.
    CCoreGraficObj* Str() const { return mStr; }
    // Steps to the next link and gives it (null at the end).
    CCoreGraficObj* Next();

private:
    CCoreGraficObj* mKno = nullptr;
    uint16_t mStrMngr = 0;
    int32_t mStrCount = 0;
    bool mUseList = false;
    int32_t mListPos = 0;
    int32_t mStrNo = 1;
    CCoreGraficObj* mStr = nullptr;
};
