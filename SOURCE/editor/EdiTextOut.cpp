// The editor's text outputs into a print file or a text buffer.
#include "SOURCE/editor/EdiTextOut.h"

#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/shell/OptionVars.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

int EdiPrintf(CFixedDbView& view, const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0)
        return -1;
    const size_t len = std::min(size_t(n), sizeof text - 1);
    if (view.mTextRow >= 0) {
        if (view.mTextRows.size() <= size_t(view.mTextRow))
            view.mTextRows.resize(size_t(view.mTextRow) + 1);
        view.mTextRows[size_t(view.mTextRow)].append(text, len);
        return 0;
    }
    if (view.mOutMode == EDIOUT_TEXTBUF) {
        view.mTextBuf.append(text, len);
        return 0;
    }
    if (view.mOutMode != EDIOUT_PRNFILE || !view.mPrnFile)
        return -1;
    if (std::fwrite(text, 1, len, view.mPrnFile) != len || std::ferror(view.mPrnFile))
        return -1;
    return 0;
}

char EdiColumnSep()
{
    if (!gOptnEdi.PrnVBars || gOptnEdi.PrnDelis)
        return ' ';
    return gOptnEdi.PrnGraf ? char(179) : '|';
}

int32_t EdiTextPageWidth(CFixedDbView& view)
{
    const int32_t limit = gOptnEdi.PrnCut ? gOptnEdi.PrnCutPos - gOptnEdi.PrnStartPos : 511;
    const int32_t cw = std::max(view.mSizeCharW, int32_t(1));
    int32_t width = view.mDataLeft / cw;
    for (int p = view.mStartClmn; p < kMaxEdiClmns; ++p) {
        const int32_t w = (view.mClmnPos[size_t(p + 1)] - view.mClmnPos[size_t(p)]) / cw;
        if (w <= 0 || width + w > limit)
            break;
        width += w;
    }
    return std::min(width + 1, limit);
}

int EdiSepLine(CFixedDbView& view, int kind)
{
    if (view.mOutMode != EDIOUT_PRNFILE || !gOptnEdi.PrnHBars)
        return 0;
    const char dash = gOptnEdi.PrnGraf ? char(kind == 4 ? 205 : 196) : (kind == 4 ? '=' : '-');
    if (EdiIndent(view) != 0)
        return -1;
    const std::string line(size_t(EdiTextPageWidth(view)), dash);
    return EdiPrintf(view, "%s\n", line.c_str());
}

int EdiIndent(CFixedDbView& view)
{
    for (int i = 0; i < gOptnEdi.PrnStartPos; ++i)
        if (EdiPrintf(view, " ") != 0)
            return -1;
    return 0;
}
