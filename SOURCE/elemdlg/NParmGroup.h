// One field group of the network-parameter pages: the field numbers of the
// group, their count, the page last shown and the group number the fields
// carry in their descriptions. The pages show 8 fields of a group at a
// time.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr int NPARM_FLDSPERPAGE = 8;

class CNParmGroup {
public:
    // Pages of 8 fields the group fills; at least 1, so an empty group
    // still has a page.
    int PageCount() const;
    void Add(int16_t fld);
    void Clear();

    std::vector<int16_t> mFlds;
    int32_t mCount = 0;
    int32_t mPage = 0;
    int32_t mGroupNo = 0;
};
