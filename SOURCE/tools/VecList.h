// The chain list of the chain orders: object numbers kept in chains, each
// element in exactly one chain, with an index from element to chain.
// Chains are never removed: a chain merged into another stays as an empty
// entry, so that chain indices stay valid during a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class CVecList {
public:
    using Chain = std::vector<int32_t>;

    // A new chain holding only x. 0; an x already in a chain is reported
    // (the one-element chain is appended all the same, the index keeps the
    // old chain).
    int AddSingle(int32_t x);
    // The chain and position of x: 1, or 0 when x is in no chain (or the
    // index is broken, which is reported).
    int Find(int32_t x, size_t& chain, size_t& pos) const;
    // x in front of the chain when pos is its first position, else behind
    // it when pos is its last; -1 and nothing changed otherwise.
    int AppendAt(int32_t x, size_t chain, size_t pos);
    // Joins chain b (at its first or last position pos) to the front or
    // back of chain a; the emptied chain stays. -1 and nothing changed when
    // pos is inside b or a chain index is out of range.
    int Merge(size_t a, bool atFront, size_t b, size_t pos);
    // All chains one after the other; pieces (when given) counts the
    // chains that are not empty.
    void Flatten(std::vector<int32_t>& out, int* pieces = nullptr) const;
    // Every chain as one trace line: "%d; " per element, then "\n".
    int Dump(int level) const;
    // The chain at index: 0, or -1 (reported) when out of range.
    int GetAt(size_t index, Chain& chain) const;

    size_t Count() const { return mVec.size(); }

    std::vector<Chain> mVec;
    std::map<int32_t, size_t> mMap;

private:
    // Maps x to chain; an x already mapped is reported and keeps its chain.
    void MapTo(int32_t x, size_t chain, int line);
    // Points every element of chain from to chain to.
    void Remap(size_t from, size_t to);
};
