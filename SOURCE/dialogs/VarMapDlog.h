// Variable-map dialogs: a settings dialog that edits option variables of
// the option-variable table and nothing else, the control 1000 + i showing
// variable i. Every such dialog is made once at start-up and kept in the
// registry of gDlgData; any code opens one by number (RunDlogByNo), and a
// button whose id is a dialog number opens that dialog in place of the
// current one or nested on top of it. One shared handler fills the controls
// when the dialog opens, writes them back on OK or Apply, logs every event
// and keeps the end code.
#pragma once

#include "platform/kit/KitTypes.h"

class CVarMapDlog {
public:
    static constexpr int CTL_BASE = 1000;

    // VarList: option-table numbers ended by a negative value (0 binds
    // nothing); static, or null for a class that supplies its own list.
    CVarMapDlog(int ResId, int HelpId, int RedrawFlag, int RefreshFlag, const int* VarList);
    virtual ~CVarMapDlog() = default;
    CVarMapDlog(const CVarMapDlog&) = delete;
    CVarMapDlog& operator=(const CVarMapDlog&) = delete;

    // Runs the dialog modally in Mode: the end code of gDlgData.Result (1 OK,
    // 2 Cancel or closed), or -1 when it is disabled now or its template
    // cannot be made ("Unable to create Dialog!"). With nobody to answer
    // (headless and not unattended), a dialog still open after the pending
    // events ends as cancelled.
    virtual int Run(int Mode);
    virtual const int* VarList() { return mVarList; }
    // The shared handling (DlgVarEventHandler), then for OK and Apply
    // outside the reading of a network: the refresh after the dialog, and
    // the visibility of all objects recomputed with the graphic window
    // redrawn when the redraw or refresh flag is set.
    virtual long EventHandler(WINDOW win, EVENT* ev);
    virtual int IsDisabled() { return 0; }
    virtual void AfterDialog() {}

    int ResId() const { return mResId; }
    int HelpId() const { return mHelpId; }
    int RedrawFlag() const { return mRedrawFlag; }
    int RefreshFlag() const { return mRefreshFlag; }
    int Mode() const { return mMode; }
    // The dialog window while the dialog is open, else NULL_WIN.
    WINDOW Win() const { return mWin; }

private:
    friend long VarDlogCallback(WINDOW win, EVENT* ev);

    int mResId;
    int mHelpId;
    int mRedrawFlag;
    int mRefreshFlag;
    const int* mVarList;
    int mMode = 0;
    WINDOW mWin = NULL_WIN;
};

// Creates the registered variable dialogs in their fixed order; the
// internal error "i < MAXDLOGS" when the registry is full.
void RegisterVarDlogs();
// Deletes every registered dialog.
void DeleteVarDlogs();
// Registers one more dialog (taking it over); 0, or -1 when the registry
// is full (internal error "i < MAXDLOGS", the dialog is deleted).
int RegisterVarDlog(CVarMapDlog* Dlog);

// Opens dialog DlgNo in Mode and returns when it and every follow-up
// dialog have ended: a registered variable dialog first, then a catalogue
// table's dialog, then the fixed list dialogs; any other number is the
// internal error "Case Invalid".
void RunDlogByNo(int DlgNo, int Mode);
void RunDlog(int DlgNo);
// Runs dialog DlgNo on top of the open variable dialog Parent and gives
// the parent its variables back afterwards; one level only (a second is
// the assertion "gDlgData.DlgBuff already alloced").
void RunNestedDlog(WINDOW Parent, int DlgNo, int Mode);
// The handling all variable dialogs share; 0.
long DlgVarEventHandler(WINDOW win, EVENT* ev);
// The kit's callback of every variable dialog (the object is the window's
// application data).
long VarDlogCallback(WINDOW win, EVENT* ev);
// Opens the help at Context and restores the current help context. The
// compiled HTML help does not exist on this system: the user gets a note
// that says so.
void ShowHelpWithContext(int Context);
