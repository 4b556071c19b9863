// The pages of the editor's print file: the printed block cut into chunks
// of a page each, every page filled with empty lines up to its foot line,
// the head line from the second page on and a form feed between pages.
#include "SOURCE/editor/EdiPrint.h"

#include "SOURCE/editor/EdiKeep.h"
#include "SOURCE/editor/EdiTextOut.h"
#include "SOURCE/editor/FixedDbView.h"
#include "SOURCE/shell/OptionVars.h"

#include <algorithm>

namespace {

// The empty lines from `used` up to the foot line, then the foot line.
int FillPage(CFixedDbView& view, int32_t used, int page)
{
    for (int32_t i = used; i <= 62 - gOptnEdi.PrnFootLine; ++i)
        if (EdiPrintf(view, "\n") != 0)
            return -1;
    return gOptnEdi.PrnFootLine ? view.PrnFootLine(page) : 0;
}

} // namespace

int CFixedDbView::PrintToFile(int selected)
{
    const EdiPrintRange r = PrintRange(selected);
    if (CalcColumns() != 0)
        return -1;
    EdiKeep<int32_t> cut(gOptnEdi.PrnCutPos, gOptnEdi.PrnCutPos);
    CalcCutPos(*this);
    const int32_t n = std::max(PrnPageCapacity(*this), int32_t(1));
    const int fc = r.FirstClmn, lc = r.LastClmn;
    const int32_t perLine = gOptnEdi.PrnHBars ? 2 : 1;
    // The lines above the table on the first page: the two empty lines
    // that open the file and the header block as written, so that the
    // foot line of the first page stands where it stands on the others
    // whatever the block holds.
    int32_t h = 2;
    if (gOptnEdi.PrnHead) {
        const int block = PrnHeadBlock();
        if (block < 0)
            return -1;
        h = block + 1;
    }
    if (!gOptnEdi.PrnPages) {
        if (!mTransposed)
            return PrintRange(r.FirstLine, r.LastLine, fc, lc);
        for (int32_t first = r.FirstLine; first <= r.LastLine; first += n)
            if (PrintRange(first, std::min(first + n - 1, r.LastLine), fc, lc) != 0)
                return -1;
        return 0;
    }
    int32_t first = r.FirstLine;
    int32_t end = mTransposed ? first + n - 1 : std::max(first + n - h - 1, first);
    for (int page = 1;; ++page) {
        const int32_t last = std::min(end, r.LastLine);
        if (PrintRange(first, last, fc, lc) != 0)
            return -1;
        const int32_t used = mTransposed ? (lc - fc + 1) * perLine : (last - first + 1) * perLine + PrnHeadingLines(*this);
        if (FillPage(*this, used + h, page) != 0)
            return -1;
        if (last >= r.LastLine)
            return 0;
        if (EdiPrintf(*this, "\n%c", 12) != 0)
            return -1;
        if (gOptnEdi.PrnHeadLine && PrnHeadLine(page + 1) != 0)
            return -1;
        h = gOptnEdi.PrnHeadLine ? 2 : 0;
        first = last + 1;
        end = first + n - 1;
    }
}
