// Variable-map dialogs: option variables bound to the controls 1000 + i of
// a dialog layout, i being the variable's entry in the option table. The
// dialog shows the variables when it is made and takes the controls back
// into them on OK; a class built on it adds its own event handling.
#pragma once

#include "platform/kit/KitTypes.h"

#include <cstdint>
#include <vector>

// One bound variable: its option-table entry, its address and kind; a
// switch is a check box, a number an edit field in its printf format, a
// field number a list of the fields of a manager's table.
struct VarMapEntry {
    enum Kind { Switch, Number, FieldNo };
    int Index;
    Kind Type;
    void* Addr;
    const char* Format = nullptr; // Number: "%4.2f" and the like (a float)
    int FldMngr = 0;              // FieldNo: the manager whose table's fields are listed
};

class CVarMapDlog {
public:
    // The settings-only mode: OK stores the variables and does nothing else.
    static constexpr int SETTINGS_ONLY = 999;
    static constexpr int CTL_BASE = 1000;

    CVarMapDlog(int resId, int helpContext, int redraw, int refresh, std::vector<VarMapEntry> vars);
    virtual ~CVarMapDlog() = default;
    CVarMapDlog(const CVarMapDlog&) = delete;
    CVarMapDlog& operator=(const CVarMapDlog&) = delete;

    // Runs the dialog modally in mode; events already queued for it are
    // processed, and one still open afterwards (no user to answer it)
    // closes as cancelled. 1 when it was accepted with OK, else 0; 0 too
    // when the dialog could not be made (reported).
    int Run(int mode);
    // The variable-map handling: the variables into the controls on
    // creation, the controls into the variables on OK (which accepts and
    // closes), Cancel closes. Returns 1 when the event was OK.
    virtual long EventHandler(WINDOW win, EVENT* ev);

    int Mode() const { return mMode; }
    WINDOW Win() const { return mWin; }
    int ResId() const { return mResId; }
    int HelpContext() const { return mHelpContext; }
    // The framework's pending state while the dialog is open.
    int mPending = 0;

protected:
    // Closes the window; accepted records whether OK closed it.
    void Close(bool accepted);
    void VarsToCtls();
    // 0, or -1 when a number could not be read (the dialog stays open).
    int CtlsToVars();

private:
    static long Dispatch(WINDOW win, EVENT* ev);

    int mResId;
    int mHelpContext;
    int mRedraw;
    int mRefresh;
    std::vector<VarMapEntry> mVars;
    int mMode = 0;
    WINDOW mWin = NULL_WIN;
    bool mAccepted = false;
};
