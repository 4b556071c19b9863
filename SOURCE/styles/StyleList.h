// The style list in the generic list dialog: a structure-array list whose
// entries are the style manager's styles. Its records hold nothing of
// their own; every operation the dialog makes on an entry (its line text
// and check box, new, duplicated, renamed, edited, deleted and moved
// entries, the dialog hook and button 21) goes to the style manager, and
// the saved copy for Cancel is a copy of the manager's list.
#pragma once

#include "SOURCE/dialogs/StructArrDlg.h"

#include <memory>
#include <vector>

class CStyleMngr;

class CStyleList : public CStructArrDlg {
public:
    explicit CStyleList(CStyleMngr& styles);
    ~CStyleList() override;

    // Opens the dialog modally on the styles: its result (1 OK, 2 Cancel),
    // or -1 when it could not be shown.
    int Run();

    long EventHandler(WINDOW Win, EVENT* Ev) override;
    char* LineText(char* Buffer, int No) override;
    const char* Name(int No) override;
    int SetupEntry(int No, const char* Name, int NoInit) override;
    int InitEntry(int No, const char* NewName) override;
    int DeleteEntry(int No) override;
    int EditEntry(int No) override;
    int EditNewEntry(int No, int Duplicate) override;
    int CopyElement(int No, int From) override;
    void SetName(int No, const char* Name) override;
    int IsChecked(int No) override;
    void SetChecked(int No, int State) override;
    int IsProtected() override;
    void OnDlogEvent(WINDOW Win, EVENT* Ev, int SelNo) override;
    // The saved copy: the styles (copied without their values) and which
    // of them were active. Restoring puts the copies back and switches
    // those on again with their values, unless nothing was changed.
    int MakeSaveData() override;
    int RestoreData() override;
    void DropSaveData() override;
    bool HasSaveData() const override { return mSaved != nullptr; }

protected:
    void ReorderEntries(const std::vector<int>& Order) override;

private:
    // One empty record per style.
    void SyncRecords();
    // Button 21: a new entry with an empty name and a colour style, its
    // line selected.
    void AddColorEntry();

    CStyleMngr& mStyles;
    std::unique_ptr<CStyleMngr> mSaved;
    std::vector<int> mSavedActive;
    // Set by every change made through the dialog.
    bool mTouched = false;
    // Set once the dialog was created.
    bool mShown = false;
};
