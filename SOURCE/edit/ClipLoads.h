// The copy options: the flows of the links cut by a copy become loads of
// the copied boundary nodes, and boundary nodes that then draw from the
// network can become pressure nodes. Private to the copy.
#pragma once

#include "SOURCE/edit/ClipCopy.h"

#include <string>
#include <vector>

class CKyxObjArr;

class CClipLoads {
public:
    // pnodes: boundary nodes with a positive load become pressure nodes.
    explicit CClipLoads(int pnodes) : mPNodes(pnodes) {}

    // The node fields' places in an entry of the node block, from the node
    // table's structure in the block: 0, or -1 after message 2531 naming
    // the missing field.
    int Layout(const dfile& nodeStruct, size_t nodeBlockStart);
    // A copied node in copy order, with its present load.
    void AddKno(int32_t knoNo, double load);
    // The flows of the links of mngr that are not selected but visible:
    // out of a copied start node, into a copied end node.
    void CollectLinks(CKyxObjArr* mngr);
    // The loads (and pressure-node texts) into the node records of block.
    void Write(std::string& block) const;

    const std::vector<LoadKno>& Knos() const { return mKnos; }

private:
    // A field's place in an entry and its width, type and decimals.
    struct Fld {
        size_t Offset = 0;
        int Width = 0;
        int Dec = 0;
        char Type = 0;
    };
    LoadKno* Find(int32_t knoNo);
    void PutNumber(std::string& block, size_t entry, const Fld& f, double value) const;
    void PutText(std::string& block, size_t entry, const Fld& f, const char* text) const;
    double GetNumber(const std::string& block, size_t entry, const Fld& f) const;

    int mPNodes = 0;
    std::vector<LoadKno> mKnos;
    size_t mStart = 0;
    size_t mEntrySize = 0;
    Fld mFlow, mFStatus, mDStatus, mPMess, mPRech;
};

// The text of value in a field of width characters with at most dec
// decimals, right-aligned: decimals are dropped while it does not fit; a
// value that does not fit even without decimals gives width '*'.
std::string FormatFieldNumber(double value, int width, int dec);
