// The proposal list of an edit field in a dialog: while the user types, a
// list box below the field proposes the recent search strings that hold
// the typed text (and what a derived list adds); a line chosen in the list
// goes into the field. The dialog passes every event to EventHandler; OK
// and Apply remember the field's text among the recent strings.
#pragma once

#include "platform/kit/KitTypes.h"

#include <string>
#include <string_view>
#include <vector>

class CEditListReduceRLU {
public:
    // The list control's id; 0 means the default id 777, a list box that
    // this object creates and destroys itself.
    explicit CEditListReduceRLU(int listCtlId = 0);
    // The list of the edit control editId; another list id than 777 names
    // a list box of the dialog that is only shown and hidden. recent is the
    // list of recent strings (not owned; null: the shared search strings).
    CEditListReduceRLU(int editId, int listCtlId, std::vector<std::string>* recent);
    virtual ~CEditListReduceRLU();
    CEditListReduceRLU(const CEditListReduceRLU&) = delete;
    CEditListReduceRLU& operator=(const CEditListReduceRLU&) = delete;

    // The list control, or NULL_WIN: when the holding window (the stored
    // list window, else the task window) is missing or no longer valid, or
    // holds no control of the list's id. Changes nothing.
    WINDOW ListCtl() const;

    // A dialog that owns edit lists stores its window here on its create
    // event; NULL_WIN falls back to the task window.
    void SetListWin(WINDOW win) { mListWin = win; }
    int ListCtlId() const { return mListCtlId; }
    int EditId() const { return mEditId; }
    // 12345678 while the object lives.
    int Magic() const { return mMagic; }

    // Fills the list with the recent strings holding the field's text
    // (without regard to case), the newest first; 1 when any was added.
    virtual int Refill();
    // The field's action on Enter; 0 when it has none.
    virtual int Run() { return 0; }
    virtual int HasProposals() { return 0; }
    // The text a chosen list line puts into the field: the line up to its
    // first tab.
    virtual std::string ProposalToText(std::string_view line) const;

    // Every event of the dialog; 1 when the list used it (a key that the
    // dialog then leaves alone), else 0.
    long EventHandler(EVENT* ev, WINDOW dlg);

    void ShowList();
    void HideList();
    bool IsListShown() const;
    // Closes the list and runs the field's action.
    void Accept();
    // Remembers a text among the recent strings.
    void AddRecent(std::string_view text);
    // The field's text (at most 511 characters), upper case when asked.
    std::string EditText(bool upper) const;

protected:
    WINDOW EditCtl() const;
    const std::vector<std::string>& Recent() const { return *mRecent; }

private:
    WINDOW Owner() const;
    void OnTimer();
    long OnChar(short key);
    void OnControl(const EVENT* ev);
    void TakeListLine(bool accept);
    void StartTimer();
    void StopTimer();
    void SetEditGuarded(const std::string& text);

    WINDOW mDlg = NULL_WIN;
    WINDOW mListWin = NULL_WIN;
    int mEditId = 0;
    int mListCtlId;
    int mMagic = 12345678;
    std::vector<std::string>* mRecent;
    long mTimer = -1;
    std::string mLastText;
    // Set while this list moves the focus or sets the text itself.
    bool mGuard = false;
};
