// The filter dialog of the table editor (117): the editor's filter and
// sort conditions, and a general condition editor for other parts of the
// program.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiFldButtons.h"
#include "SOURCE/shell/OptionVarsMisc.h"

#include <cstdint>

class CFldRef;

inline constexpr int EDIFILTER_DLG_RES = 117;
namespace FilterVars {
// The condition record whose Opt carries the transfer of the filter
// result to the graphic.
inline constexpr int OPT_INDX_TOGRAF = 2;
}

// The element type the editor's dialogs work on.
extern int16_t gEdiDlgObjTyp;
// Condition records the filter dialog edits (5 at rest) and whether it
// runs as a general condition editor (no sort, graphic transfer,
// selection or deleted/inactive options).
extern int sgEditFilterCount;
extern int sgDontUseFilterSort;

class CEdiFilterDlog : public CVarMapDlog {
public:
    CEdiFilterDlog();
    // Takes the element type (a mode from an outside caller, else the
    // current editor's or 1) and prepares the conditions; 1 (the dialog
    // does not open) when too few records are edited for the options shown.
    int IsDisabled() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override;

private:
    void OnCreate(WINDOW win);
    void UpdateCtls(WINDOW win);
    void ReadState(WINDOW win);
    void ShowDescription(WINDOW win);
    void OnOk(WINDOW win);

    bool mOutsideCaller = false;
    bool mHasObjects = false;
    bool mDescribed = false;
    CEdiFldButtons mFldButtons;
};

// Runs the filter dialog over count (at most 5) condition records of an
// element type: the records come back only when it ended with OK (true).
bool EditFilterConds(EdiFlt* Conds, int Count, int16_t Typ, int DontUseSort);
// The same over field references: each reference's field goes into its
// record (a name the table lacks as an entry of the field lists' extra
// references, 10000 + its index); after OK such an entry is copied back, 0 clears the reference, any other number names
// that field of the type.
bool EditFldRefConds(EdiFlt* Conds, CFldRef* Refs, int Count, int16_t Typ, int DontUseSort);
