// The field-list editor (dialog 103): the two ordered field lists of every
// element table, the columns the table editor shows (EdiFlds) and the
// element-data texts drawn beside the elements (the graphic list), edited
// on working copies for all element types at once and written back on OK.
// The mode it runs with chooses what is edited:
//   m < 0   only the element-data list of element type -m;
//   m = 0   both lists of every element type;
//   m >= 1  only the editor lists of report m - 1's column lists.
// A filter text narrows the list of the type's fields 300 ms after the
// last keystroke.
#pragma once

#include "SOURCE/conflists/ReportColumnLists.h"
#include "SOURCE/dialogs/VarMapDlog.h"

#include <memory>
#include <string>
#include <vector>

class CFldArr;
class CKyxDbObj;

class CInfoDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 103;
    static constexpr int HELP_ID = 10307;

    // Controls of template 103.
    static constexpr int CTL_TYPES = 6100;      // element types
    static constexpr int CTL_FIELDS = 6101;     // the type's fields, multiple selection
    static constexpr int CTL_FILTER = 6102;     // filter text of 6101
    static constexpr int CTL_FACH_LIST = 6000;  // element-data list; its buttons follow
    static constexpr int CTL_EDI_LIST = 6200;   // editor list; its buttons follow
    static constexpr int CTL_REMOVE_MISSING = 6220;
    static constexpr int CTL_ALL_DEFAULTS = 6405;
    static constexpr int CTL_LAYERS = 221;      // follow-up dialog 221
    static constexpr int CTL_SHOW_XREFS = 1386; // gOptnEdi.ShowCrosRefFlds
    static constexpr int CTL_INFO1 = 2001;
    static constexpr int CTL_INFO2 = 2002;
    static constexpr int CTL_INFO3 = 2003;
    static constexpr int CTL_CAPTION = 6500;
    // Offsets of a list's buttons from its list control.
    static constexpr int BTN_ADD = 1;
    static constexpr int BTN_REMOVE = 2;
    static constexpr int BTN_ALL = 3;
    static constexpr int BTN_CLEAR = 4;
    static constexpr int BTN_DEFAULTS = 5;
    static constexpr int BTN_UP = 6;
    static constexpr int BTN_DOWN = 7;
    static constexpr int CTL_EXTRA = 10;
    // The quiet time after the last change of the filter text.
    static constexpr long FILTER_DELAY_MS = 300;

    CInfoDlog();
    ~CInfoDlog() override;
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    // One of the two lists of a type.
    enum class Which { Fach, Edi };

    void CreateWorkLists();
    void LoadReportLists();
    void FreeWorkLists();
    void Commit();
    void CommitReportLists();
    void ControlEvent(WINDOW win, const EVENT* ev);
    void ListEvent(WINDOW win, Which W, int Offset, const EVENT* ev);
    void FilterChanged(WINDOW win);
    void FilterTimer(WINDOW win);
    void ShowType(WINDOW win, int Creating);
    void FillFields(WINDOW win, const char* Filter);
    void FillWorkList(WINDOW win, Which W);
    void AddSelected(WINDOW win);
    void RemoveSelected(WINDOW win, Which W);
    void MoveSelected(WINDOW win, Which W, int Step);
    void RemoveMissing(WINDOW win);
    void AllDefaults(WINDOW win);
    void UpdateCtls(WINDOW win);
    void ShowFieldInfo(WINDOW win);

    CFldArr* WorkList(Which W, int Type) const;
    CKyxDbObj* Table(int Type) const;
    int ExclMask(WINDOW win) const;
    int AnyMissing() const;

    // Working copies by element type (index 0 stays empty).
    std::vector<std::unique_ptr<CFldArr>> mFachFlds;
    std::vector<std::unique_ptr<CFldArr>> mEdiFlds;
    int mShownType = -1;        // the type whose lists are shown; -1 none
    Which mAddTarget = Which::Edi;
    std::string mFilter;        // the filter text as the program holds it
    long mFilterTimer = -1;     // the running filter timer; -1 none
    // The report's column lists (m >= 1) and whether they could be read.
    std::vector<ReportColumnList> mReportLists;
    bool mReportListsRead = false;
};
