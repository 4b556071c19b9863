// CStructListAndEditDlg: a structure-array list whose dialog shows the
// entries and, beside them, the fields of the selected entry in controls
// of the derived list. Moving the selection stores the shown fields into
// their entry (a refused value keeps the selection where it was) and shows
// the newly selected entry. The dialog is the list's own edit dialog
// (ArrEditDlogNo of entry 0), using the list controls of the generic list
// dialog: OK 1, Cancel 2, Delete 3, New 4, Up 6, Down 7, Duplicate 11 and
// the list 10.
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

private:
    void OnCreateEdit(WINDOW Win);
    void OnEditControl(WINDOW Win, int Id);
    void OnNewOrDuplicate(WINDOW Win, bool Duplicate);
    void OnUpDown(WINDOW Win, int Offset);
};
