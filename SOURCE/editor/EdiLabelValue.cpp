// Label and value lines of the editor's print outputs.
#include "SOURCE/editor/EdiLabelValue.h"

#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/shell/OptionVars.h"
#include "platform/kit/Draw.h"

#include <algorithm>
#include <cstdarg>
#include <optional>
#include <string>

namespace {

constexpr int kMaxIndent = 38;

} // namespace

int EdiPrintLabelValue(CFixedDbView& view, int x1, int x2, int* y, int* lines, const char* label,
                       const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::optional<std::string> formatted = EdiFormatV(format, args);
    va_end(args);
    if (!formatted)
        return -1;
    const std::string& value = *formatted;
    if (lines)
        ++*lines;
    if (view.IsTextMode()) {
        const std::string indent(size_t(std::clamp(int(gOptnEdi.PrnStartPos), 0, kMaxIndent)), ' ');
        return EdiPrintf(view, "%s%-24s %s\n", indent.c_str(), label, value.c_str());
    }
    if (view.mWin != NULL_WIN && y) {
        xvt_dwin_draw_text(view.mWin, x1, *y, label, -1);
        xvt_dwin_draw_text(view.mWin, x2, *y, value.c_str(), -1);
    }
    if (y)
        *y += view.mLineHeight;
    return 0;
}
