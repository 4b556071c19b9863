// The table editor's search dialog (116) and replace dialog (118).
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/editor/EdiFldButtons.h"

inline constexpr int EDISEARCH_DLG_RES = 116;
inline constexpr int EDIREPLACE_DLG_RES = 118;

// The search settings of the current editor: field, operator, text and
// scope. OK moves to the first match, or lists all matches; nested in
// another dialog it only sets the criteria.
class CEdiSearchDlog : public CVarMapDlog {
public:
    CEdiSearchDlog();
    int IsDisabled() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override;

private:
    void OnCreate(WINDOW win);
    void OnControl(WINDOW win, int id);
    void Update(WINDOW win, bool created, int id);
    void FillFields(WINDOW win, bool scopeChanged);
    void OnOk(WINDOW win);
    int SelectedScope(WINDOW win) const;

    CEdiFldButtons mFldButtons;
    bool mNested = false;
    bool mListAfter = false;
    bool mListState = false;
    int mScope = 0;
};

// The replace settings of the current editor: the field replaced, a fixed
// text or a computed value, the use of the search. Button 1 replaces
// record by record, button 3 all records, once the dialog has closed.
class CEdiReplaceDlog : public CVarMapDlog {
public:
    CEdiReplaceDlog();
    int IsDisabled() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override;

private:
    // False when the event is dropped before the shared handling.
    bool Before(WINDOW win, int id);
    bool UseSearchClicked(WINDOW win);
    bool Confirm(WINDOW win, int id);
    void ReadOperators(WINDOW win);
    void Update(WINDOW win, bool created, int id);
    void FillOperatorLists(WINDOW win);
    void Describe(WINDOW win);

    CEdiFldButtons mFldButtons;
    int mRun = 0; // the button whose replace runs after the dialog
};
