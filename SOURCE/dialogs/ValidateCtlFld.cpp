// Checking a control's text against a table column, asking until it is valid.
#include "SOURCE/dialogs/ValidateCtlFld.h"

#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/Dbf.h"
#include "platform/kit/Controls.h"
#include "platform/kit/DlgControls.h"
#include "platform/kit/Window.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Blanks cut off both ends.
std::string Trimmed(const char* text)
{
    std::string s(text);
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The whole text is one number; an empty text counts as 0.
bool IsNumber(std::string text)
{
    for (char& c : text)
        if (c == ',')
            c = '.';
    if (text.empty())
        return true;
    char* end = nullptr;
    errno = 0;
    std::strtod(text.c_str(), &end);
    return errno == 0 && end && *end == '\0' && !std::isspace(static_cast<unsigned char>(text[0]));
}

// Empty when Text is a valid value of the column, else the reason.
std::string Problem(CDbObj* table, int16_t fld, const std::string& text)
{
    char msg[512] = {};
    if (table->FldTyp(fld) == NUMFLD && !IsNumber(text)) {
        std::snprintf(msg, sizeof msg, "%s: \"%s\" ?", table->FldLabel(fld), text.c_str());
        return msg;
    }
    char copy[512] = {};
    std::snprintf(copy, sizeof copy, "%s", text.c_str());
    if (table->CheckFldValue(fld, copy, 1, msg))
        return {};
    return msg[0] ? msg : std::string(table->FldLabel(fld));
}

} // namespace

int ValidateCtlFldValue(WINDOW Ctl, CDbObj* Table, int16_t Fld, char* Buf, int Len)
{
    if (!Ctl || !Table || Fld <= 0 || !Buf || Len <= 0)
        return -1;
    xvt_vobj_get_title(Ctl, Buf, Len);
    for (;;) {
        const std::string text = Trimmed(Buf);
        const std::string problem = Problem(Table, Fld, text);
        if (problem.empty()) {
            std::snprintf(Buf, size_t(Len), "%s", text.c_str());
            return 0;
        }
        (void)GetStringDlog(-1, Buf, Len - 1, 1, "%s", problem.c_str());
        if (gStrDlogCancelled) {
            xvt_scr_set_focus_vobj(Ctl);
            xvt_ctl_set_text_sel(Ctl, 0, int(std::strlen(Buf)));
            return 1;
        }
        xvt_vobj_set_title(Ctl, Buf);
    }
}
