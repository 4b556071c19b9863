// The dialogs that set up what a printed or plotted plan carries besides
// the network: the sheet layout and print scale (106), the legend blocks
// (115), the DIN title block (130), the legend picture (186) and the
// defaults of charts (144). Each edits its option variables through the
// shared handling of the variable dialogs and adds its own below.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"
#include "platform/kit/FileSpec.h"

#include <vector>

// Dialog 106: the sheet layout. Full sheet and legend column exclude each
// other, and so do the DIN title block and the legend picture; the buttons
// of the legend, title-block, logo and picture dialogs are enabled only
// while what they set up is on the sheet.
class CPrintLayoutDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 106;
    static constexpr int HELP_CONTEXT = 10533;
    // The switches (control = 1000 + option-table number).
    static constexpr int CTL_FULL_SHEET = 1129;
    static constexpr int CTL_LEGEND = 1130;
    static constexpr int CTL_PLACEHOLDER = 1189;
    static constexpr int CTL_DIN_LEGEND = 1305;
    static constexpr int CTL_LEGEND_PICT = 1418;
    static constexpr int CTL_WORLD_SCALE = 1171;
    // The buttons of the nested dialogs.
    static constexpr int CTL_LEGEND_DLG = 115;
    static constexpr int CTL_DIN_DLG = 130;
    static constexpr int CTL_LOGO_DLG = 146;
    static constexpr int CTL_PICT_DLG = 186;
    // The field lists of the legend: dialog 103 nested in this mode (the
    // element-data fields of the network parameters).
    static constexpr int CTL_FIELDS = 200;
    static constexpr int FIELDS_DLG = 103;
    static constexpr int FIELDS_MODE = -12;

    CPrintLayoutDlog();
    // Outside the print preview the print scale is preset from the view;
    // always 0 (the dialog opens).
    int IsDisabled() override;
    long EventHandler(WINDOW win, EVENT* ev) override;
    void AfterDialog() override {}

    // The scale denominator the current view shows (1 : N), as the zoom to
    // the print scale reads it; 0 when there is no view.
    static double CurrentViewScale();

private:
    static void ExcludePair(WINDOW win, int id, int first, int second);
    static void EnableDlgButtons(WINDOW win);
    static void ShowPrintScale();
};

// Dialog 115: the legend blocks of the sheet. The information position
// follows the network information; the value-text sample and the symbol
// legend are offered only while value texts and symbols are drawn.
class CPrintLegendeDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 115;
    static constexpr int CTL_INFO_ON_BOTTOM = 1169;
    static constexpr int CTL_FACH_LEGEND = 1170;
    static constexpr int CTL_SYM_LEGEND = 1152;
    static constexpr int CTL_NETZ_INFO = 1690;

    CPrintLegendeDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};

// Dialog 130: the scales and texts of the DIN title block. The texts
// belong to the open network: OK and Apply store them and mark the
// network modified, and with no texts defined yet ask whether they are
// now. The dialog is never shown transparent.
class CDinLegendDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 130;
    // "Use the texts of the title block?" when none are defined yet.
    static constexpr int TXT_ASK_DEFINED = 2172;

    // A text field of the title block and the edit control that shows it.
    struct Field {
        char* Text;
        int Size; // the field's bytes; the control takes one character less
        int Ctl;
    };

    CDinLegendDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;

    // The fifty text fields in their stored order with their controls.
    static std::vector<Field> Fields();

private:
    long Handle(WINDOW win, EVENT* ev);
    static void ShowTexts(WINDOW win);
    static void StoreTexts(WINDOW win);
};

// Dialog 186: the legend picture. The file is edited on a working copy
// that only OK stores; its full path is shown in control 21.
class CPictLegendDialog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 186;
    static constexpr int CTL_PATH = 21;
    static constexpr int CTL_BROWSE = 22;
    static constexpr int TXT_BROWSE_TITLE = 2260;

    CPictLegendDialog();
    long EventHandler(WINDOW win, EVENT* ev) override;
    const FileSpec& WorkingCopy() const { return mWork; }

private:
    void Browse();
    void ShowPath(WINDOW win) const;

    FileSpec mWork;
};

// Dialog 144: the default sizes of chart texts and bars, and the DIN title
// block on charts, whose buttons follow its switch.
class CChartOptionsDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 144;
    static constexpr int HELP_CONTEXT = 10411;
    static constexpr int CTL_CHART_DIN = 1353;

    CChartOptionsDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};

// Brings every open spatial-chart and time-chart window up to date.
void UpdateChartWins();
