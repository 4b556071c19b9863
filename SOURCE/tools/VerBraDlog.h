// The dialogs of the consumption distribution: the distribution itself
// (145) with its mode and search target, its options (175), the pressure
// zones (195 and 238) and the house-connection pipes (159). Each edits its
// option variables; OK runs the tool, except in the settings-only mode of
// the batch jobs (999), where it only keeps the options.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

inline constexpr int kVerBraDlogRes = 145;
inline constexpr int kVerBraOptnDlogRes = 175;
inline constexpr int kDruckKlasseDlogRes = 195;
inline constexpr int kDruckKlasseDlog2Res = 238;
inline constexpr int kConstructHousePipesDlogRes = 159;
inline constexpr int kVerBraSettingsOnly = 999;

class CVerBraDlog : public CVarMapDlog {
public:
    CVerBraDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override;

private:
    void Open(WINDOW win);
    // OK: checks the radius and the pressure-zone question and stores the
    // mode; keeps the dialog open when refused.
    void Confirm(WINDOW win);
    void UpdateCtls(WINDOW win);

    int mMode = 0;
    int mRunPending = 0;
};

class CVerBraOptnDlog : public CVarMapDlog {
public:
    CVerBraOptnDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};

class CDruckKlasseDlog : public CVarMapDlog {
public:
    CDruckKlasseDlog(int ResId, int HelpId);
    long EventHandler(WINDOW win, EVENT* ev) override;
};

class CConstructHousePipesDlog : public CVarMapDlog {
public:
    CConstructHousePipesDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override;

private:
    int mRunPending = 0;
};

// The distribution with the current options and no dialog, as the batch
// jobs and the dialog's OK run it: undo suspended, then the status window
// closed and the graphic window and table editors refreshed. RunVerBra's
// result.
int RunVerBraAndRefresh();
// The house-pipe construction run the same way: ConstructHousePipes'
// result.
int ConstructHousePipesAndRefresh();
