// A report on the printer: the pages the writer laid out on the GUI
// thread, copied into a job of their own and drawn on the kit's print
// thread, one band per page, with the network's name above and the page
// number below each page.
#include "SOURCE/editor/EdiReport.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/EdiPrint.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/shell/PrintRec.h"
#include "platform/kit/Draw.h"
#include "platform/kit/Print.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kTxtPage = 1641;
// Head and foot of a page take two lines each.
constexpr int kHeadFootLines = 4;

struct ReportJob {
    CPrintRec* Printer = nullptr;
    std::string Title;
    std::string PageTitle;
    std::string FootFormat;
    std::vector<std::vector<std::string>> Pages;
    float Margins[4] = {}; // left, right, top, bottom in millimetres
};

// The fixed-pitch font, smaller until the widest line fits the width and
// the longest page the height.
void SetJobFont(WINDOW win, const ReportJob& job, const RCT& area)
{
    PrnUseFixedFont(win);
    int widest = 1;
    size_t longest = 1;
    for (const auto& page : job.Pages) {
        longest = std::max(longest, page.size());
        for (const std::string& line : page)
            widest = std::max(widest, xvt_dwin_get_text_width(win, line.c_str(), -1));
    }
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    const long high = long(std::max(leading + ascent + descent, 1)) * long(longest + kHeadFootLines);
    PrnFitFixedFont(win, {{widest, area.right - area.left}, {high, area.bottom - area.top}});
}

void DrawPage(const ReportJob& job, WINDOW win, const RCT& area, size_t page)
{
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(win, &leading, &ascent, &descent);
    const int lh = std::max(leading + ascent + descent, 1);
    int y = area.top + lh;
    PrnDrawCentred(win, area.left, area.right, y, job.PageTitle);
    y += 2 * lh;
    for (const std::string& line : job.Pages[page]) {
        xvt_dwin_draw_text(win, area.left, y, line.c_str(), -1);
        y += lh;
    }
    PrnDrawCentred(win, area.left, area.right, area.bottom, PrnFormatted(job.FootFormat.c_str(), int(page + 1)));
}

// The print thread's work: only the job and its print window.
bool ReportJobProc(long data)
{
    const ReportJob& job = *reinterpret_cast<const ReportJob*>(data);
    CPrintRec* rec = job.Printer;
    if (rec->OpenPrintJob(job.Title.c_str(), 0, 0, nullptr, nullptr) != 0)
        return false;
    bool ok = true;
    for (size_t page = 0; ok && page < job.Pages.size(); ++page) {
        if (rec->OpenPage() != 0) {
            ok = false;
            break;
        }
        const RCT area = PrnPageArea(*rec, job.Margins);
        SetJobFont(rec->mWin, job, area);
        while (rec->NextBand())
            DrawPage(job, rec->mWin, area, page);
        ok = rec->ClosePage() == 0;
    }
    return rec->ClosePrintJob() == 0 && ok;
}

} // namespace

int PrintReportJob(const std::string& Text, const std::string& Title, const std::string& PageTitle)
{
    if (!gEdiPrinter)
        return 0;
    ReportJob job;
    job.Printer = gEdiPrinter;
    job.Title = Title;
    job.PageTitle = PageTitle;
    job.FootFormat = GetStr1(kTxtPage);
    job.Margins[0] = gOptnEdi.PrnGrafRandLi;
    job.Margins[1] = gOptnEdi.PrnGrafRandRe;
    job.Margins[2] = gOptnEdi.PrnGrafRandOb;
    job.Margins[3] = gOptnEdi.PrnGrafRandUn;
    for (size_t at = 0; at <= Text.size();) {
        const size_t end = std::min(Text.find('\f', at), Text.size());
        job.Pages.push_back(PrnSplitLines(Text.substr(at, end - at)));
        at = end + 1;
    }
    return xvt_print_start_thread(&ReportJobProc, reinterpret_cast<long>(&job)) ? 1 : 0;
}
