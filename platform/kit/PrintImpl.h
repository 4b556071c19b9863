// Inside the kit's printing: the record text, the print window lookup and
// the seam through which the GTK backend shows its dialogs and prints on
// real printers. Only the kit's own sources include this header.
#pragma once

#include "platform/kit/Core.h"
#include "platform/kit/Print.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _GKeyFile GKeyFile;

namespace kit::detail {

// The text of a key file, as the record block holds it.
std::string KeyFileText(GKeyFile* keys);

// The key-file text of a record (without its padding); empty when the
// block is not a record of this kit.
std::string RecordText(const PRINT_RCD* rec, long size);
// Puts a key-file text into a record block; false when it does not fit.
bool StoreRecordText(PRINT_RCD* rec, long size, const std::string& text);
// The key-file text of a default record.
std::string DefaultRecordText();
// The setup a key-file text gives; false when it lacks a paper or a
// resolution.
bool ParseSetup(const std::string& text, PrintSetup& setup);
// Page size in device units of a setup (width, height as printed).
void PageDots(const PrintSetup& setup, long& width, long& height);

// The print window of the running job, from any thread; null for every
// other handle.
WinObj* FindPrintWindow(WINDOW win);
// Destroys the job's print window; false when `win` is not one.
bool DestroyPrintWindow(WINDOW win);
// Attributes 404 to 407: the default record's page metrics.
bool PrinterMetric(ATTR_NUM attr, long& value);

// What a GUI backend adds to printing. The defaults are headless: the
// page-setup dialog answers by script, and every printer is the file
// printer.
class PrintBackend {
public:
    virtual ~PrintBackend() = default;
    // Shows the page-setup dialog on the record text (GUI thread); false
    // when cancelled.
    virtual bool PageSetup(std::string& recordText);
    // Prints the recorded pages (device units at `dpi`) on the record's
    // printer; called on the print thread when the job closes for a
    // printer other than the file printer. False when that fails.
    virtual bool PrintPages(const std::string& recordText, const std::string& title,
                            const std::vector<cairo_surface_t*>& pages, const PrintSetup& setup);
};

void InstallPrintBackend(std::unique_ptr<PrintBackend> backend);
PrintBackend& ThePrintBackend();

} // namespace kit::detail
