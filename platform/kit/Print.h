// Printing: printer records, the page metrics of a record, print jobs and
// the print thread.
//
// A printer record is an opaque block of a fixed size that the program
// keeps and stores in its configuration: a key-file text (the groups
// "Print Settings" and "Page Setup", as GTK serialises its print settings
// and page setup) padded with zero bytes. It is valid when it parses and
// names a paper and a resolution. A block of another size is not a record
// of this kit.
//
// A print job draws on a print window: a drawing target like a screen
// window whose client rectangle is the page in device units (dots of the
// record's resolution). Each page is recorded on a cairo recording surface
// and, when it is closed, replayed into the output: a PDF file for the file
// printer (written beside the target and renamed over it when the job
// closes), or, under GTK, a print operation on the chosen printer.
// One job runs at a time; it may run on the print thread.
#pragma once

#include "platform/kit/KitTypes.h"

#include <functional>
#include <string>

using PRINT_RCD = unsigned char;

// Size of every record block of this kit.
inline constexpr long kPrintRecordSize = 4096;
// The printer that writes PDF files.
inline constexpr const char* kFilePrinter = "Print to File";
// Escape asking for a record's page metrics.
inline constexpr int XVT_ESC_GET_PRINTER_INFO = 4000;

// A new record of the default printer, allocated by the kit (free it with
// xvt_print_destroy); its size in *size. Null when none can be made.
PRINT_RCD* xvt_print_create(long* size);
void xvt_print_destroy(PRINT_RCD* rec);
// Whether the block of `size` bytes is a record this kit prints with.
bool xvt_print_is_valid(const PRINT_RCD* rec, long size);
// The page-setup dialog on the record (changed in place); false when the
// user cancels or the record is not valid.
bool xvt_dm_post_page_setup(PRINT_RCD* rec, long size);
// Escape 4000 on a record: page height and width in device units,
// vertical and horizontal resolution in dots per inch. False (outputs
// untouched) for another escape or a record that is not valid.
bool xvt_app_escape(int esc, const PRINT_RCD* rec, long size, long* height, long* width, long* vres, long* hres);

// Opens a print job on the record with `title`; gives the print window,
// or NULL_WIN when no job can be opened (another job runs, the record is
// not valid, or the output cannot be created).
WINDOW xvt_print_create_win(const PRINT_RCD* rec, long size, const char* title);
// Starts a page (closing one left open); false when no job is open.
bool xvt_print_open_page(const PRINT_RCD* rec);
// One band per page: the page rectangle on the first call after a page
// was opened, then null (the page is drawn).
const RCT* xvt_print_get_next_band();
// Ends the page and puts it out; false when no page is open or the output
// fails.
bool xvt_print_close_page(const PRINT_RCD* rec);
// Ends the job: the output is completed (the PDF renamed into place, or
// the pages handed to the printer). False when that fails; nothing is
// left half written. Destroys a print window still open.
bool xvt_print_close();
// Runs `proc(data)` on the print thread and gives its result. The calling
// thread, when it is the GUI thread, keeps running the events, jobs and
// dialogs posted to it meanwhile.
using PRINT_PROC = bool (*)(long data);
bool xvt_print_start_thread(PRINT_PROC proc, long data);

namespace kit {

// What a record says about the printer and the paper.
struct PrintSetup {
    std::string printer = kFilePrinter;
    std::string outputFile;          // the PDF of the file printer (a path)
    std::string paperName = "iso_a4";
    double widthMm = 210.0;          // the paper upright
    double heightMm = 297.0;
    bool landscape = false;
    int dpi = 300;
};

// The setup in a record; false when the block is not a valid record.
bool ReadPrintSetup(const PRINT_RCD* rec, long size, PrintSetup& setup);
// Writes `setup` into the record of `size` bytes, keeping the settings it
// does not name; false when the block is not a record or it does not fit.
bool WritePrintSetup(PRINT_RCD* rec, long size, const PrintSetup& setup);
// The answer of the headless page-setup dialog: the script may change the
// setup and answers OK (true) or Cancel. Without one the dialog answers
// OK unchanged. An empty function removes the script.
void SetPageSetupScript(std::function<bool(PrintSetup&)> script);
// Where the default record's file printer writes (a path); empty: the file
// "output.pdf" in the current directory, as GTK's file printer does.
void SetDefaultPrintFile(const std::string& path);

} // namespace kit
