// The value texts of single fields: formatted from the record, shortened to
// the width limit of the plot-text state, with unit and short label; the
// in-line texts of pipes; field titles with their unit; the plain-text list
// of an object's values for tooltips.
#include "SOURCE/draw/PlotTexts.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/draw/PlotTextsInternal.h"
#include "SOURCE/editor/FldDisplayText.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/objects/KyxDrawObj.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/OneObjFld.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using plottx::kTextSize;
using plottx::TextWidth;

std::string Trimmed(std::string s)
{
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string DisplayText(CDbObj* table, int fld)
{
    char value[kTextSize] = {};
    FormatFldDisplayText(table, int16_t(fld), value);
    return Trimmed(value);
}

bool IsNumericFld(CDbObj* table, int fld)
{
    const char t = table->FldTyp(int16_t(fld));
    return t == 'N' || t == 'F';
}

std::string FixedText(CDbObj* table, int fld, int width, int decimals)
{
    char format[32];
    std::snprintf(format, sizeof format, "%%%d.%dlf", std::max(width, 1), std::max(decimals, 0));
    char text[kTextSize] = {};
    FormatDoubleGrouped(table->GetDouble(int16_t(fld)), text, sizeof text, format);
    return Trimmed(text);
}

bool Fits(const std::string& text)
{
    return gPlotTx.MaxWidth == 0.0f || float(TextWidth(text)) <= gPlotTx.MaxWidth;
}

// The decimals a number is shown with: the description's display decimals
// when set (-1: none), else the field's own.
int ShownDecimals(CDbObj* table, int fld, const OneObjFld& desc)
{
    if (desc.DispDec != 0)
        return desc.DispDec < 0 ? 0 : desc.DispDec;
    return table->FldDec(int16_t(fld));
}

// A number with too many decimals or too wide for the width limit: rebuilt
// from its value with fewer decimals, down to none; the integer digits stay.
std::string FitNumber(std::string text, CDbObj* table, int fld, const OneObjFld& desc)
{
    int decimals = ShownDecimals(table, fld, desc);
    const int width = table->FldLen(int16_t(fld), 0);
    if (decimals > gUserSizes.MaxFachDecimal) {
        const int excess = decimals - gUserSizes.MaxFachDecimal;
        decimals = gUserSizes.MaxFachDecimal;
        text = FixedText(table, fld, width - excess, decimals);
    }
    if (gPlotTx.MaxWidth == 0.0f)
        return text;
    bool first = true;
    while (float(TextWidth(text)) > gPlotTx.MaxWidth && decimals > 0) {
        int cut = 1;
        if (first)
            cut = std::max(1, std::min(decimals, int(text.size()) - gPlotTx.MaxChars));
        first = false;
        decimals -= cut;
        text = FixedText(table, fld, 1, decimals);
    }
    return text;
}

// Another text too wide for the width limit: cut from its end down to one
// character.
std::string FitText(std::string text)
{
    if (gPlotTx.MaxWidth == 0.0f || 2 * int(text.size()) <= gPlotTx.MaxChars || Fits(text) ||
        gOptnGraf.NoShortStrings)
        return text;
    text = Trimmed(text);
    while (text.size() > 1 && !Fits(text))
        text.pop_back();
    return text;
}

// The node name with the texts of its two status fields.
std::string NodeNameText(CDbObj* table, std::string name)
{
    const int16_t f = table->FldNo("FSTATUS");
    const int16_t d = table->FldNo("DSTATUS");
    if (f <= 0 || d <= 0)
        return name;
    const std::string fs = DisplayText(table, f);
    const std::string ds = DisplayText(table, d);
    if (!fs.empty() || !ds.empty())
        name += " " + fs + ds;
    return name;
}

std::string Bounded(const std::string& s)
{
    return s.substr(0, kTextSize - 1);
}

} // namespace

char* FormatPlotValue(char* out, CDbObj* table, int mngrType, int fld, CKyxDrawObj* /*obj*/)
{
    std::string text = DisplayText(table, fld);
    OneObjFld desc;
    const bool described = table->FillFldDesc(int16_t(fld), &desc) == 0;
    const bool nodeName = mngrType == KNOMNGR && fld == table->FldNo("KNAM");
    if (nodeName)
        text = NodeNameText(table, text);
    else if (IsNumericFld(table, fld))
        text = FitNumber(text, table, fld, desc);
    else
        text = FitText(text);
    if (gOptnGraf.FachGroes && described && desc.Unit[0] && desc.Unit[0] != '[') {
        const char* unit = GetFldUnitText(table, uint16_t(mngrType), int16_t(fld));
        if (unit && *unit) {
            const std::string withUnit = text + (gOptnGraf.SpaceBeforeFachGroes ? " " : "") + unit;
            if (Fits(withUnit))
                text = withUnit;
        }
    }
    if (gOptnGraf.FachNam && described && desc.PlotText[0]) {
        const std::string label(desc.PlotText, strnlen(desc.PlotText, sizeof desc.PlotText));
        const std::string withLabel = label + "=" + text;
        if (Fits(withLabel))
            text = withLabel;
    }
    StrCopyN(out, Bounded(text).c_str(), kTextSize);
    if (gOptnGraf.FachTrueType)
        OemUmlautsToAnsi(out);
    return out;
}

void PlotInLineText(char* lineBuf, int size, const char* text, int position, CKyxDbObj* table)
{
    const int n = table->GrafFlds().Count();
    std::string piece = Trimmed(text);
    if (position != 0 && position != (n - 1) / 2 + 1)
        piece = "/" + piece;
    const int room = std::min(size, plottx::kInLineSize);
    const std::string joined = std::string(lineBuf) + piece;
    if (Fits(joined) && int(joined.size()) < room)
        StrCopyN(lineBuf, joined.c_str(), size_t(room));
    if (position == (n - 1) / 2 || position == n - 1) {
        gKyxDrwTx.Align = 2;
        PlotTextDraw(lineBuf);
        lineBuf[0] = '\0';
    }
}

char* FldTitleWithUnit(CDbObj* table, int fld, char* out)
{
    OneObjFld desc;
    out[0] = '\0';
    if (table->FillFldDesc(int16_t(fld), &desc) != 0)
        return out;
    const std::string title(desc.Text, strnlen(desc.Text, sizeof desc.Text));
    const std::string unit(desc.Unit, strnlen(desc.Unit, sizeof desc.Unit));
    const std::string text = unit.empty() ? title : title + "(" + unit + ")";
    StrCopyN(out, Bounded(text).c_str(), kTextSize);
    return out;
}

namespace {

std::string FieldTitle(CDbObj* table, int fld)
{
    OneObjFld desc;
    if (table->FillFldDesc(int16_t(fld), &desc) != 0)
        return {};
    return Trimmed(std::string(desc.Text, strnlen(desc.Text, sizeof desc.Text)));
}

// Restores an option flag on every way out.
struct FlagRestore {
    int32_t& Flag;
    int32_t Saved;
    ~FlagRestore() { Flag = Saved; }
};

} // namespace

char* ObjectValuesText(CKyxDrawObj* obj, char* out, int size)
{
    if (size <= 0)
        return out;
    out[0] = '\0';
    CKyxDbObj* db = obj ? obj->DB() : nullptr;
    if (!db || !db->HasFile())
        return out;
    gPlotTx.MaxWidth = 0.0f;
    const bool titles = gOptn.ShowToolTipFldTitle != 0;
    FlagRestore labels{gOptnGraf.FachNam, gOptnGraf.FachNam};
    if (titles)
        gOptnGraf.FachNam = 0;
    db->ReadRec(obj->RecNo());
    CFldArr& list = db->GrafFlds();
    size_t longest = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (const int fld = list.Get(i); fld > 0)
            longest = std::max(longest, FieldTitle(db, fld).size());
    std::string text;
    for (int i = 0; i < list.Count(); ++i) {
        const int fld = list.Get(i);
        if (fld <= 0)
            continue;
        if (i != 0)
            text += "\n";
        const std::string title = FieldTitle(db, fld);
        if (titles && !title.empty())
            text += title + std::string(longest / 8 - title.size() / 8, '\t') + "\t = ";
        char value[kTextSize];
        text += FormatPlotValue(value, db, obj->MngrIndex(), fld, obj);
    }
    StrCopyN(out, text.c_str(), size_t(size));
    return out;
}
