// The chain list: placing, finding and joining chains of object numbers.
#include "SOURCE/tools/VecList.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kSrc = "KyxVcLst";

} // namespace

void CVecList::MapTo(int32_t x, size_t chain, int line)
{
    if (!mMap.emplace(x, chain).second)
        AssertFailed("mMap.find(x) == mMap.end()", kSrc, line);
}

void CVecList::Remap(size_t from, size_t to)
{
    for (int32_t x : mVec[from])
        mMap[x] = to;
}

int CVecList::AddSingle(int32_t x)
{
    mVec.push_back({x});
    MapTo(x, mVec.size() - 1, __LINE__);
    return 0;
}

int CVecList::Find(int32_t x, size_t& chain, size_t& pos) const
{
    const auto found = mMap.find(x);
    if (found == mMap.end())
        return 0;
    if (found->second >= mVec.size()) {
        AssertFailed("itMap->second < mVec.size()", kSrc, __LINE__);
        return 0;
    }
    const Chain& c = mVec[found->second];
    const auto at = std::find(c.begin(), c.end(), x);
    if (at == c.end()) {
        AssertFailed("itSing != itVec->end()", kSrc, __LINE__);
        return 0;
    }
    chain = found->second;
    pos = size_t(at - c.begin());
    return 1;
}

int CVecList::AppendAt(int32_t x, size_t chain, size_t pos)
{
    if (chain >= mVec.size())
        return -1;
    Chain& c = mVec[chain];
    if (pos == 0)
        c.insert(c.begin(), x);
    else if (pos + 1 == c.size())
        c.push_back(x);
    else
        return -1;
    MapTo(x, chain, __LINE__);
    return 0;
}

int CVecList::Merge(size_t a, bool atFront, size_t b, size_t pos)
{
    if (a >= mVec.size() || b >= mVec.size() || a == b)
        return -1;
    Chain& ca = mVec[a];
    Chain& cb = mVec[b];
    // A one-element chain is its first position at a's back and its last
    // at a's front.
    const bool single = cb.size() == 1 && pos == 0;
    const bool first = pos == 0 && (!single || !atFront);
    const bool last = pos + 1 == cb.size() && (!single || atFront);
    if (!first && !last)
        return -1;
    if (!atFront) {
        if (last)
            std::reverse(cb.begin(), cb.end());
        ca.insert(ca.end(), cb.begin(), cb.end());
        Remap(b, a);
        cb.clear();
        return 0;
    }
    if (first)
        std::reverse(ca.begin(), ca.end());
    if (first)
        cb.insert(cb.begin(), ca.begin(), ca.end());
    else
        cb.insert(cb.end(), ca.begin(), ca.end());
    Remap(a, b);
    ca.clear();
    return 0;
}

void CVecList::Flatten(std::vector<int32_t>& out, int* pieces) const
{
    out.clear();
    int count = 0;
    for (const Chain& c : mVec) {
        out.insert(out.end(), c.begin(), c.end());
        count += c.empty() ? 0 : 1;
    }
    if (pieces)
        *pieces = count;
}

int CVecList::Dump(int level) const
{
    for (const Chain& c : mVec) {
        std::string line;
        for (int32_t x : c)
            line += std::to_string(x) + "; ";
        TraceMsg(level, "%s\n", line.c_str());
    }
    return 0;
}

int CVecList::GetAt(size_t index, Chain& chain) const
{
    if (index >= mVec.size()) {
        AssertFailed("ndx < mVec.size()", kSrc, __LINE__);
        return -1;
    }
    chain = mVec[index];
    return 0;
}
