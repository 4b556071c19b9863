// The pick mode of the editor's filter dialog: while it runs, a standard
// filter applied from its list is not applied but hands its name over.
#pragma once

#include <string>

// Runs the pick mode for its lifetime and receives the name handed over;
// a pick mode started while another runs takes over until it ends.
class CEdiFilterPick {
public:
    CEdiFilterPick();
    ~CEdiFilterPick();
    CEdiFilterPick(const CEdiFilterPick&) = delete;
    CEdiFilterPick& operator=(const CEdiFilterPick&) = delete;

    // The name handed over; empty while none was.
    const std::string& Picked() const { return mPicked; }
    void Take(const char* Name) { mPicked = Name ? Name : ""; }

private:
    CEdiFilterPick* mOuter;
    std::string mPicked;
};

// 1 while the filter dialog runs in its pick mode.
int EdiFilterPickMode();
// Hands a standard filter's name to the running pick mode: 0, or -1 when
// none runs.
int EdiFilterPickName(const char* Name);
