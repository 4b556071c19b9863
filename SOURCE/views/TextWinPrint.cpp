// Printing a text window: its lines, taken from the text edit on the GUI
// thread, are printed page after page on the kit's print thread through
// the table and text printer record, each line at the left margin with
// its tabs expanded.
#include "SOURCE/views/TextWin.h"

#include "SOURCE/draw/DrawTools.h"
#include "SOURCE/shell/PrintRec.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Print.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Draws a line from x with every tab moved on to the next stop.
void DrawTabbedLine(WINDOW win, int x, int y, std::string_view line, int tabPixels)
{
    int at = x;
    while (!line.empty()) {
        const size_t tab = line.find('\t');
        const std::string piece(line.substr(0, tab));
        if (!piece.empty()) {
            xvt_dwin_draw_text(win, at, y, piece.c_str(), -1);
            at += xvt_dwin_get_text_width(win, piece.c_str(), -1);
        }
        if (tab == std::string_view::npos)
            break;
        if (tabPixels > 0)
            at = x + ((at - x) / tabPixels + 1) * tabPixels;
        line.remove_prefix(tab + 1);
    }
}

bool PrintProc(long data)
{
    return reinterpret_cast<CTextWin*>(data)->PrintPages() == 0;
}

} // namespace

std::vector<std::string> CTextWin::CollectPrintLines() const
{
    std::vector<std::string> lines;
    if (mTx == NULL_TXEDIT)
        return lines;
    const int pars = xvt_tx_get_num_pars(mTx);
    for (int par = 0; par < pars; ++par) {
        const int count = xvt_tx_get_num_par_lines(mTx, par);
        // A paragraph without lines ends the text to print.
        if (count <= 0)
            break;
        for (int l = 0; l < count; ++l) {
            std::string line(size_t(std::max(0L, xvt_tx_get_line_len(mTx, par, l))) + 1, '\0');
            if (!xvt_tx_get_line(mTx, par, l, line.data(), long(line.size())))
                line.clear();
            lines.emplace_back(line.c_str());
        }
    }
    return lines;
}

int CTextWin::PrintPages()
{
    CPrintRec* rec = gEdiPrinter;
    if (!rec)
        return -1;
    const std::vector<std::string> lines = mPrintLines ? *mPrintLines : CollectPrintLines();
    if (rec->OpenPrintJob(mPath, 0, 0, nullptr, nullptr) != 0)
        return -1;
    SetFontIdOnWin(rec->mWin, GetFont());
    const int tabPixels = TabWidth() * xvt_dwin_get_text_width(rec->mWin, "0", 1);
    size_t next = 0;
    int result = 0;
    do {
        if (rec->OpenPage() != 0) {
            result = -1;
            break;
        }
        const int lineHeight = std::max(rec->LineHeight(), 1);
        const size_t first = next;
        while (rec->NextBand()) {
            next = first;
            for (int y = rec->mPrintRect.top + lineHeight; next < lines.size() && y <= rec->mPrintRect.bottom;
                 y += lineHeight)
                DrawTabbedLine(rec->mWin, rec->mPrintRect.left, y, lines[next++], tabPixels);
        }
        // A page too small for one line would never end the text.
        if (next == first && next < lines.size())
            next = lines.size();
        if (rec->ClosePage() != 0)
            result = -1;
    } while (result == 0 && next < lines.size());
    return rec->ClosePrintJob() == 0 ? result : -1;
}

int CTextWin::Print()
{
    if (mTx == NULL_TXEDIT)
        return 0;
    xvt_tx_suspend(mTx);
    mPrintLines = CollectPrintLines();
    const int printed = xvt_print_start_thread(&PrintProc, reinterpret_cast<long>(this)) ? 1 : 0;
    mPrintLines.reset();
    xvt_tx_resume(mTx);
    return printed;
}
