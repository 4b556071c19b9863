// The tool bar's button tables, hit test and hints.
#include "SOURCE/views/ToolWin.h"

#include "SOURCE/edit/Modes.h"
#include "platform/kit/Window.h"

#include <array>

namespace {

constexpr int kButtonWidth = 31;
constexpr int kSeparatorWidth = 8;
constexpr int kFilterHintId = 1966;

constexpr std::array kNormalTable = {-1,  153, 152, 163, 139, -1,  0,   138, 135, 136, 137, -1,  149, 150,
                                     -1,  131, 2,   10,  11,  5,   133, -1,  18,  20,  -1,  902, 902, 901,
                                     901, 901, 901, 901, 901, -1,  -1,  800, 801, 801, 801, 801, -1,  802};

bool IsModeEntry(int entry)
{
    return entry >= 0 && entry <= MaxOpModes;
}

} // namespace

std::span<const int> gToolTable = kNormalTable;

int CToolWin::ToolHitTest(PNT point) const
{
    RCT client{};
    if (!mWin || !xvt_vobj_get_client_rect(mWin, &client))
        return -1;
    if (point.v <= client.top || point.v >= client.bottom - 1 || point.h < client.left || point.h >= client.right)
        return -1;
    int right = 0;
    for (size_t i = 0; i < gToolTable.size(); ++i) {
        right += gToolTable[i] == TOOL_SEPARATOR ? kSeparatorWidth : kButtonWidth;
        if (point.h <= right)
            return gToolTable[i] == TOOL_SEPARATOR ? -1 : static_cast<int>(i);
    }
    return -1;
}

int CToolWin::ToolHint(PNT point) const
{
    int i = ToolHitTest(point);
    if (i < 0)
        return 0;
    int entry = gToolTable[i];
    if (entry == TOOL_FILTER || entry == TOOL_LABEL)
        return kFilterHintId;
    if (IsModeEntry(entry) && gModes.OpModes[entry])
        return gModes.OpModes[entry]->HintTextId();
    return 0;
}
