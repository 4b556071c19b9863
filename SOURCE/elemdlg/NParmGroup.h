// One field group of the network-parameter pages: the field numbers of the
// group, their count and the page last shown. The pages show 8 fields of a
// group at a time.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int NPARM_MAXGROUPFLDS = 4096;
inline constexpr int NPARM_FLDSPERPAGE = 8;

class CNParmGroup {
public:
    // Pages of 8 fields the group fills; at least 1, so an empty group
    // still has a page.
    int PageCount() const;

    std::array<int16_t, NPARM_MAXGROUPFLDS> mFlds{};
    int32_t mCount = 0;
    int32_t mPage = 0;
};
