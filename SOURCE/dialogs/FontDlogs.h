// The text fonts (dialog 110) and the choice of a vector-font file (dialog
// 108). The font dialog edits working copies of the fonts of the value
// texts and of the labels and of the program's kit font; only OK and Apply
// give them to the program, so Cancel leaves every font as it was. The
// sizes of the value texts on the screen and on paper are its option
// variables.
#pragma once

#include "SOURCE/dialogs/VarMapDlog.h"
#include "platform/kit/FontSerial.h"
#include "platform/os/LogFont.h"

#include <memory>

class CFontDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 110;
    // The value texts' font (sized by the option of the screen or, in the
    // print layout, of paper), the labels' font and the kit font.
    static constexpr int CTL_FACH_FONT = 11;
    static constexpr int CTL_LABEL_FONT = 13;
    static constexpr int CTL_KIT_FONT = 15;
    // The size fields of gUserSizes.SigFach and gUserSizes.PltFach.
    static constexpr int CTL_SIG_SIZE = 1029;
    static constexpr int CTL_PLT_SIZE = 1030;
    // The names of the three fonts.
    static constexpr int CTL_FACH_NAME = 6001;
    static constexpr int CTL_LABEL_NAME = 6003;
    static constexpr int CTL_KIT_NAME = 6005;

    CFontDlog();
    ~CFontDlog() override;
    // Makes the program directory current, where the vector fonts lie;
    // never refuses.
    int IsDisabled() override;
    long EventHandler(WINDOW win, EVENT* ev) override;

    const LOGFONTA& WorkFachFont() const { return mFachFont; }
    const LOGFONTA& WorkLabelFont() const { return mLabelFont; }

private:
    struct FontDeleter {
        void operator()(KitFontObj* font) const;
    };

    void OnCreate();
    void ChooseFachFont(WINDOW win);
    void ChooseLabelFont(WINDOW win);
    void TakeFonts();
    void ShowNames(WINDOW win);

    LOGFONTA mFachFont;
    LOGFONTA mLabelFont;
    std::unique_ptr<KitFontObj, FontDeleter> mKitFont;
};

// Dialog 108: the "*.VEC" files of the current directory in list 6000.
// The caller points gDlgData.StrBuff at a name of at least 16 bytes, which
// is selected when listed; OK copies the selected name (at most 14
// characters) into it.
class CVectFontDlog : public CVarMapDlog {
public:
    static constexpr int RES_ID = 108;
    static constexpr int CTL_FILES = 6000;
    static constexpr int MAX_NAME = 14;

    CVectFontDlog();
    long EventHandler(WINDOW win, EVENT* ev) override;
};
