// The consumption-profile catalogue (table 4, PROFIL.DBF): the list of the
// profiles beside the standard gas and electricity load profiles, a chart
// of the selected profile family, the record dialog of one profile record
// with its validity dialog, and the check that the records of a family
// cover the year without gaps and overlaps.
#pragma once

#include "SOURCE/catalogs/DbfDlog.h"

#include <set>
#include <string>
#include <vector>

// Attributes of the profile dialog: a chart, a sorted list with a filter,
// families edited together.
inline constexpr uint32_t PROFILE_DLG_ATTRIBS = DBFDLG_CHART | DBFDLG_SORTED | DBFDLG_GROUP;
// Day kinds of the validity: 0 every day, 1 .. 7 Monday .. Sunday, 8 the
// public holidays.
inline constexpr int PROFILE_DAY_KINDS = 8;
// Day numbers 0 .. 365 of a year (a leap year, so that 29 February has its
// own number).
inline constexpr int PROFILE_YEAR_DAYS = 366;

class CProfileListDlog : public CDbfDlog {
public:
    CProfileListDlog();

    int Run() override;
    long EditEventHandler(WINDOW win, EVENT* ev) override;
    void DrawRecChart(CCoreChart* chart) override;
    int DrawTextChart(CCoreChart* chart, const char* lineText) override;
    void InitNewRec(int32_t rec) override;
    char* RecText(int32_t rec, char* buf) override;
    int IsSpecialFld(int ctlNo) override;
    int TakeValue(std::vector<int32_t> recs, char* msg, int maxLen) override;
    int CheckEntry(WINDOW win, char* msg) override;

private:
    // The record dialog: the current record into its controls and back
    // (0, or -1 when the record cannot be written), its texts (the family
    // edit's load and store events), a control event, and the validity.
    void LoadEditDlog(WINDOW win);
    int StoreEditDlog(WINDOW win);
    void LoadEditTexts(WINDOW win);
    void StoreEditTexts(WINDOW win);
    long OnEditControl(WINDOW win, const EVENT* ev);
    void RunValidityDlog(WINDOW win);
};

// Builds, runs and destroys the profile dialog, then lets the network's
// chart objects build their consumer charts again: the dialog's result (0,
// or -1 when the table cannot be opened).
int RunProfileDlog();

// The day runs of Days as "dd.mm[-dd.mm]" separated by ";", at most 32
// characters (a longer list cut there and "..." appended).
std::string DayListText(const std::set<int>& Days);
// The day number of day and month (1 .. 12); -1 for no day of the year.
int ProfileDayNo(int Day, int Month);
// The name of day kind 1 .. 8 in the lists of kinds.
std::string ProfileDayKindName(int Kind);
// The factor field of day kind 1 .. 8 (FAKTOR_MO .. FAKTOR_FF).
const char* ProfileDayKindFld(int Kind);
