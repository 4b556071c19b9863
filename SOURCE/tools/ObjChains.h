// Chain orders of network objects: a set of pipes or nodes put into the
// order in which they follow each other in the network. A set that is not
// connected comes back as several pieces laid end to end (the trace file
// tells their number).
#pragma once

#include "SOURCE/netmodel/KnoConList.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCoreGraficObj;
class CKyxObjArr;

// The links that end at one node: first the links of the connection list
// (the pipes at the node, in list order), then the links of the other link
// managers of the node manager, manager by manager, by object number.
class CKnoStrIter {
public:
    // Without a list the iterator builds one of its own for the managers.
    CKnoStrIter(int16_t knoMngr, int16_t strMngr, CKnoConList* conList = nullptr);
    ~CKnoStrIter();
    CKnoStrIter(const CKnoStrIter&) = delete;
    CKnoStrIter& operator=(const CKnoStrIter&) = delete;

    // From the first link at node on; listOnly keeps to the connection list.
    void Start(int32_t node, bool listOnly = false);
    int AtEnd() const;
    void Next();
    // The current link, or null for an empty list entry.
    CCoreGraficObj* Get() const;

private:
    void SkipToOwnLink();

    std::unique_ptr<CKnoConList> mOwnList;
    CKnoConList* mConList;
    int16_t mKnoMngr;
    int16_t mStrMngr;
    int32_t mNode = 0;
    int32_t mPos = 0;
    int32_t mCount = 0;
    bool mListOnly = false;
    // Past the connection list: the position among the node manager's
    // links and their count.
    int32_t mOther = 0;
    int32_t mOtherEnd = 0;
};

// 1 when mngr is one of the 0-terminated list, 0 otherwise and for none.
int IsInTypeList(const uint16_t* types, uint16_t mngr);

// Orders the pipe numbers (manager 2) so that consecutive pipes share a
// node wherever the network allows; conList (or a list of its own) gives
// the pipes at a node; onlySelected keeps unselected pipes from being
// neighbours while placing. Nodes at which two pipes were joined keep the
// tools' mark bit. 0.
int GetPipesAsChain(std::vector<int32_t>& pipes, CKnoConList* conList, int onlySelected);
// Orders the node numbers (manager 1) so that consecutive nodes are joined
// by a link; links of the 0-terminated excludedTypes never join two nodes.
// A chain of more than two nodes runs from left to right (or downwards
// when its first step goes more down than sideways). 0.
int GetNodesAsChain(std::vector<int32_t>& nodes, int onlySelected, const uint16_t* excludedTypes);
