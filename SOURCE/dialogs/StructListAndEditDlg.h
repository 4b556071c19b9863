// CStructListAndEditDlg: a structure-array list whose dialog shows the
// entries and, beside them, the fields of the selected entry in controls
// of the derived list. Moving the selection stores the shown fields into
// their entry (a refused value keeps the selection where it was) and shows
// the newly selected entry. The dialog is the list's own edit dialog
// (ArrEditDlogNo of entry 0), or the element edit dialog of the owning
// list's entry, using the list controls of the generic list dialog: OK 1,
// Cancel 2, Delete 3, New 4, Edit 5, Up 6, Down 7, the list 10, Duplicate
// 11, the filter 25 and Help 51. A filter disables every button that adds,
// removes or moves entries. On OK the owning entry of a list whose owner
// wants unique names must have a name (text 2442) that no other entry of
// the owner has (text 2443).
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

class CStructListAndEditDlg : public CStructArrDlg {
public:
    CStructListAndEditDlg(const char* Name, int NameFldSize, int RecSize, int DataIsStructArr, int ArrEditDlogNo,
                          int Sorted, int UniqueNames, int OkCancel);

    long EventHandler(WINDOW Win, EVENT* Ev) override;

    // Opens the edit dialog, modal or modeless; the result of the dialog
    // ("Unable to create Dialog!" and the last result when it cannot be
    // made).
    virtual int RunEditDlog(void* UserData, int Modeless);
    // The buttons for the selected entry: -1 without selection, 0 without
    // dialog.
    virtual int ShowSelButtons();
    // Delete, Duplicate, Up and Down by the entry and its place.
    virtual void UpdateButtons(WINDOW Win, int No);
    // Stores the entry of the line shown last and shows the selected one.
    virtual void SelChange(WINDOW Win, int32_t* LastSelLine, int32_t* SelLine);
    // DlogToEntry with its message shown when it refuses: 0 or -1.
    virtual int StoreEntry(WINDOW Win, int No);
    // The fields into the entry of Line without a message, then Line shows
    // the selected entry's text; -1 without selected entry.
    virtual int StoreLine(WINDOW Win, int Line);
    // The fields into the selected entry and its line rewritten.
    virtual int StoreSelected();
    virtual int ShowSelected();
    // Reads the edit controls into entry No; non-zero (with a message in
    // Message when given) for an invalid value. The base takes nothing: 0.
    virtual int DlogToEntry(WINDOW Win, int No, char* Message);
    // Shows entry No in the edit controls; the base shows nothing.
    virtual int EntryToDlog(WINDOW Win, int No);

    // The line the edit controls showed last (-2 right after the dialog
    // was made, -1 none, -3 its entry was deleted) and the selected line.
    int32_t mLastSelLine = -2;
    int32_t mSelLine = -1;

protected:
    // A copy of the list, its entries and both lines.
    CStructListAndEditDlg(const CStructListAndEditDlg& Other);

private:
    void OnCreateEdit(WINDOW Win);
    // A control event; true when it moved the selected or the shown line.
    bool OnEditControl(WINDOW Win, int Id);
    void OnDelete();
    void OnFilter(WINDOW Win);
    // OK's check of the owning entry's name; false (after its message)
    // when the dialog has to stay open.
    bool OwnerNameAccepted();
    void OnNewOrDuplicate(WINDOW Win, bool Duplicate);
    void OnUpDown(WINDOW Win, int Offset);
};
