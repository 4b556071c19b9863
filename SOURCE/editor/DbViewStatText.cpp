// The text of one statistic cell of the record view's group lines.
#include "SOURCE/editor/DbView.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"

#include <cstdio>
#include <cstdlib>

std::string CDbView::StatText(int32_t group, int kind, int16_t fld) const
{
    if (kind < 0)
        return {};
    if (!mDB || fld < 1 || fld > mStatFldCount || group < 0 || group >= GroupCount())
        return "-";
    const DbStat& stat = mGroups[size_t(group)].Stats[size_t(fld)];
    if (!HasStatValues(stat, kind) || (mDB->FldIsDate(fld) && IsSumOrMeanStat(kind)))
        return "-";
    const double value = GroupStat(group, kind, fld);
    char text[256] = {};
    if (!mDB->FldIsNum(fld, 1)) {
        std::snprintf(text, sizeof text, value > 1e10 || value < 1e-10 ? "%lg" : "%lf", value);
        return text;
    }
    mDB->FormatFldVal(fld, value, text);
    const OneObjFld* desc = mDB->FldDesc(fld);
    const uint32_t flags = desc ? desc->Flags : 0;
    const bool stamp = (flags & FLDDISP_TIMESTAMP) != 0;
    if (gOptnEdi.ResolveTagFields && stamp && mDB->FldTyp(fld) != 'D' && !IsSumOrMeanStat(kind))
        TimeStampToTextEx(text, sizeof text, 1, (flags & FLDDISP_DATEONLY) != 0);
    if (gOptnEdi.ShowFloatVals && std::strtod(text, nullptr) == 0.0 && value != 0.0) {
        char format[32];
        std::snprintf(format, sizeof format, "%%%d.%dg", mDB->FldLen(fld, 0), FldDisplayDecimals(mDB, fld));
        std::snprintf(text, sizeof text, format, value);
        return text;
    }
    if (gOptnEdi.ResolveTagFields && !IsBlankStr(text) && !stamp)
        ApplyLocalNumberForm(text);
    return text;
}

std::string CDbView::LineStatText(int32_t g, int16_t fld) const
{
    int32_t group = 0, kind = 0;
    GroupLineToStat(g, &group, &kind);
    return StatText(group, kind, fld);
}
