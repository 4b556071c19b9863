// The print preview and the printing of the network plan. The preview
// shows the plan black on white on its sheet; printing from it opens a
// print job of the kit, whose print thread redraws the whole plan into
// every band the kit hands out while the interface thread waits.
#pragma once

// Switches the preview on (with a printer record, else nothing changes)
// or off. 0, or -1 when it could not be switched on.
int TogglePreview();
// The print command: outside the preview it only opens the preview; in
// it, after the question 1276, the plan is printed on the print thread.
// 0 when printed (or the preview opened), 1 when the user said no, -1
// when the print failed.
int PrintPlan();
// Asks (1393) and, on yes, leaves the preview. 0, or 1 when the user said
// no.
int EndPreview();
// The page-setup command of the plan. 0.
int PageSetupPlan();
// The print procedure of the print thread: opens the job, draws the plan
// into every band of its page and closes the job, restoring the drawing
// window, its height and the view on every path. True only when the page
// was drawn and the job closed without error.
bool PrintProc(long unused);

// The steps of PrintProc: the job and the drawing window (0, or -1 when
// no job could be opened), the page's height and view, their reset and
// the job's end (0, or -1 when the output could not be completed).
int OpenPrintDevice();
void PreparePrintPage();
void ResetPrintView();
int ClosePrintDevice();
// The preview's view: its origin the lower left corner of the view
// rectangle, both zoom factors 1.
void SetPreviewOrigin();
