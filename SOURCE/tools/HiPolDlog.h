// The height-interpolation dialog (dialog 131): the options of
// gHiPolOptions, the target and source types among the element types
// whose tables hold GEOH, XRECHTS and YHOCH, and whether the heights come
// from another type or from the target type itself. OK runs the tool,
// except in the settings-only mode, where it only keeps the options.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"

#include <vector>

class CHiPolDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 131;
    static constexpr int HELP_ID = 10278;
    static constexpr int CTL_OTHER_TYPE = 2001;
    static constexpr int CTL_SAME_TYPE = 2002;
    static constexpr int CTL_TARGETS = 1638;
    static constexpr int CTL_SOURCES = 1639;
    static constexpr int SETTINGS_ONLY = 999;

    CHiPolDlog();
    const int* VarList() override;
    long EventHandler(WINDOW win, EVENT* ev) override;

private:
    void FillTypes(WINDOW win);
    void Confirm(WINDOW win);
    void UpdateCtls(WINDOW win);

    // The element types the lists offer, in list order.
    std::vector<int> mTypes;
};
