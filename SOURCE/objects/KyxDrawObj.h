// CKyxDrawObj, the base of every network element and drawing object: what
// the editor can do with any of them. Placing new objects by mouse,
// deleting (asked or not, alone or with its dependants), restoring,
// invalidating, and the element dialog: opening it beside the object and
// driving it. Element classes override placement and the dialog's pages.
#pragma once

#include "SOURCE/objects/GraficObjwDB.h"
#include "platform/kit/KitTypes.h"

#include <atomic>

class CFldRef;
class CTypeTableDef;

// Set while a DeleteSolo runs.
extern int sgDeleteSoloState;
// Set when deletions are not asked about.
extern int gDontAskDelete;
// The number of arrays whose objects are being loaded (nothing is
// invalidated meanwhile). Reader jobs raise and lower it while the
// interface thread reads it.
extern std::atomic<int> gLoadingObjects;
// The selected line of the catalogue list box of the open element
// dialog; -1 when none is.
extern int gDlgCatalogueSel;

// Control ids of the element dialogs.
inline constexpr int DLG_OK = 1;
inline constexpr int DLG_CANCEL = 2;
inline constexpr int DLG_APPLY = 50;
inline constexpr int DLG_CATALOGUE = 1011;
// Base ids of the two field pages.
inline constexpr int DLG_FLDPAGE1 = 1001;
inline constexpr int DLG_FLDPAGE2 = 11001;

class CKyxDrawObj : public CGraficObjwDB {
public:
    using CGraficObjwDB::CGraficObjwDB;
    // An element dialog still open over the object goes with it, unapplied.
    ~CKyxDrawObj() override;

    // The base activation, then NoteNetChange.
    int Activate() override;
    // Invalidates the object's redraw area (enlarged by 5 units) united
    // with that of the objects of related managers that depend on it or
    // belong to it; nothing while a network or objects are being loaded.
    int UnDraw(int a, int b) override;

    virtual int NewMouseDown(const CWorldPoint* pos);
    virtual int NewMouseMove(const CWorldPoint* pos);
    virtual void Reconnect();
    virtual int DependsOn(CKyxDrawObj* other, int flag);
    virtual int IsChildOf(CKyxDrawObj* parent);
    virtual int IsDegenerate() { return 0; }
    virtual void Shift(const PNT* offset);
    // Delete with the guard against nesting: a second one reports
    // "! sgDeleteSoloState" and gives -1.
    virtual int DeleteSolo();
    // Deletes the dependants first (unless in DeleteSolo), erases the
    // object and takes it from the network: an object with a table stays,
    // marked deleted; one without is removed from its manager (and must
    // not be used afterwards).
    virtual int Delete();
    virtual int Restore();
    virtual int AskAndDelete();
    // Text 2577 with Describe; 1 when the user confirms.
    virtual int AskDelete();
    virtual void Invalidate();
    virtual void ChangeAttrib(int command);
    virtual int OpenEditDlg();
    virtual int HasEditDlg() { return EditDlgNo(0) != 0 ? 1 : 0; }
    virtual int HasEditDlg2() { return EditDlgNo(1) != 0 ? 1 : 0; }
    virtual CFldRef** DlgFldList1() { return nullptr; }
    virtual CFldRef** DlgFldList2() { return nullptr; }
    virtual int EraseFromNet();
    // Resource number of the element dialog: 513 when a catalogue table
    // applies to the manager, else 0.
    virtual int EditDlgNo(int which);
    virtual long EditDlgDispatch(WINDOW win, EVENT* ev);
    virtual int EditDlgEvent(WINDOW win, EVENT* ev);

    // Marks calculation results out of date, except for drawing objects,
    // point servers and the types 1008 to 1010.
    void NoteNetChange();

private:
    // Places a new dialog beside the object.
    void PlaceDialog(WINDOW win);
    // OK or apply: writes the dialog into the object; the result of
    // EditDlgEvent.
    long ApplyDialog(WINDOW win, EVENT* ev, int close);
    // The create event: the title, the catalogue keys with the object's
    // key selected, and both field pages.
    void FillEditDlg(WINDOW win, CTypeTableDef* cat, CFldRef& keyFld, WINDOW lbox);
    // OK or apply: the chosen catalogue line and both field pages into the
    // record; -1 when a value is rejected.
    int ReadEditDlg(WINDOW win, CTypeTableDef* cat, CFldRef& keyFld, WINDOW lbox);
};

// Closes every open element dialog as cancelled (the network's objects
// they work on are about to go).
void CloseAllEditDlgs();
