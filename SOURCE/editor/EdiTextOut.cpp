// The editor's text outputs into a print file or a text buffer.
#include "SOURCE/editor/EdiTextOut.h"

#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/shell/OptionVars.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>

std::optional<std::string> EdiFormatV(const char* format, va_list args)
{
    va_list again;
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    std::string text;
    if (n > 0) {
        text.resize(size_t(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.resize(size_t(n));
    }
    va_end(again);
    if (n < 0)
        return std::nullopt;
    return text;
}

int EdiPrintf(CFixedDbView& view, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::optional<std::string> formatted = EdiFormatV(format, args);
    va_end(args);
    if (!formatted)
        return -1;
    const std::string& text = *formatted;
    if (view.mTextRow >= 0) {
        if (view.mTextRows.size() <= size_t(view.mTextRow))
            view.mTextRows.resize(size_t(view.mTextRow) + 1);
        view.mTextRows[size_t(view.mTextRow)] += text;
        return 0;
    }
    if (view.mOutMode == EDIOUT_TEXTBUF) {
        view.mTextBuf += text;
        return 0;
    }
    if (view.mOutMode != EDIOUT_PRNFILE || !view.mPrnFile)
        return -1;
    if (std::fwrite(text.data(), 1, text.size(), view.mPrnFile) != text.size() || std::ferror(view.mPrnFile))
        return -1;
    return 0;
}

char EdiColumnSep()
{
    if (gOptnEdi.PrnDelis)
        return gOptnEdi.DeliChar[0] ? gOptnEdi.DeliChar[0] : '\t';
    if (!gOptnEdi.PrnVBars)
        return ' ';
    return gOptnEdi.PrnGraf ? char(0xB3) : '|';
}

int EdiSepLine(CFixedDbView& view, int kind)
{
    return view.PrnFrameLine(kind == 4 ? 4 : 1, 0, -1);
}

int EdiIndent(CFixedDbView& view)
{
    for (int i = 0; i < gOptnEdi.PrnStartPos; ++i)
        if (EdiPrintf(view, " ") != 0)
            return -1;
    return 0;
}
