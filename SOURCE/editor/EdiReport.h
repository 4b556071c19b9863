// The report writer: a report's lines printed, one element type after the
// other, by a view of its own, into a text file or onto the printer.
//
// Printer output is laid out here on the GUI thread exactly as the text
// output, with its pages separated by form feeds, into memory; the print
// thread then only draws those pages. So the writer never touches the
// tables, their column lists or their views while the editor windows work
// with them from the GUI thread.
#pragma once

#include <atomic>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

class CStructArrDlg;

// Prints the lines of a report (a CReportLines whose parent is the report
// list, its entry the report): 1 after the run (also after a cancel or an
// error that ended it), 0 when nothing could be printed: the view could
// not be made, the output not opened, or another report is still printing
// (text 1496: the kit prints one job at a time).
int RunReport(CStructArrDlg& Lines);

// The writer's state between the lines of one run.
struct ReportState {
    int Page = 0;
    int FirstLineOnPage = 1;
    // The continuation of a table that did not fit.
    int Pending = 0;
    int32_t NextLo = 0;
    int32_t NextHi = 0;
    int16_t FirstClmn = 0;
    int16_t LastClmn = 0;
    int16_t SavedFirstClmn = 0;
    int16_t SavedLastClmn = 0;
    // Printer output: pages are laid out as text of kReportPageLines lines.
    int Printer = 0;
    // The text written so far (printer output) and where the page began.
    std::FILE* Out = nullptr;
    const char* const* Buffer = nullptr;
    const size_t* Size = nullptr;
    size_t PageStart = 0;
    // A table file was opened directly for a line.
    int OpenedDbf = 0;
};
extern ReportState gReportState;
// 1 while a report prints (from its start to the end of its print job).
extern std::atomic<int> gReportRunning;

// The body lines of a printer page between its head and foot lines.
inline constexpr int kReportPageLines = 58;
// The lines left on the current printer page.
int ReportLinesLeft();

// The pages of a report laid out for the printer, drawn on the print
// thread: 1 printed, 0 not.
int PrintReportJob(const std::string& Text, const std::string& Title, const std::string& PageTitle);
