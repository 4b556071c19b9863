// The display text of a field of the current record.
#include "SOURCE/editor/FldDisplayText.h"

#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/editor/FldRules.h"
#include "SOURCE/loadprof/ConsumptionAreas.h"
#include "SOURCE/netmodel/MediaUnits.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/OptionVars.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/os/LocaleInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t kTextSize = 256;
constexpr int16_t kNetParamType = 12;

// What the display needs of a field's description.
struct DispDesc {
    int8_t DispDec = 0;
    uint32_t Flags = 0;
    const char* ZeroText = nullptr;
};

DispDesc DescOf(CDbObj* table, int16_t fldNo)
{
    DispDesc d;
    if (auto* k = dynamic_cast<CKyxDbObj*>(table)) {
        if (const OneObjFld* f = k->FldDesc(fldNo)) {
            d.DispDec = f->DispDec;
            d.Flags = f->Flags;
            d.ZeroText = f->ZeroText;
        }
        return d;
    }
    OneObjFld f;
    table->FillFldDesc(fldNo, &f);
    d.DispDec = f.DispDec;
    d.Flags = f.Flags;
    d.ZeroText = f.ZeroText;
    return d;
}

bool IsTimeStamp(const DispDesc& d)
{
    return (d.Flags & FLDDISP_TIMESTAMP) != 0;
}

// The value printed with "%<len>.<dec>lf".
void PrintFixed(CDbObj* table, int16_t fldNo, double value, char* buffer)
{
    std::snprintf(buffer, kTextSize, "%*.*f", table->FldLen(fldNo, 0), FldDisplayDecimals(table, fldNo), value);
}

// The cached double of the current record, when the table keeps one.
bool CachedDouble(CDbObj* table, int16_t fldNo, double* value)
{
    auto* v = dynamic_cast<CVirtualDb*>(table);
    if (!v)
        return false;
    const int32_t rec = v->IsUnLinked() ? v->LastRecord() : v->CurRec();
    if (rec < 0 || rec >= v->ArrRecCount() || !v->Arr(fldNo))
        return false;
    if (v->SizeTyp(fldNo) == TYPDOUBLE || v->SizeTyp(fldNo) == TYPLDOUBLE)
        *value = static_cast<const double*>(v->Arr(fldNo))[rec];
    else if (v->SizeTyp(fldNo) == TYPFLOAT)
        *value = static_cast<const float*>(v->Arr(fldNo))[rec];
    else
        return false;
    return true;
}

bool ShowsCachedValue(CDbObj* table, int16_t fldNo, const char* text, double* value)
{
    return gOptnEdi.ShowFloatVals && table->FldIsNum(fldNo, 0) && std::strtod(text, nullptr) == 0.0 &&
           CachedDouble(table, fldNo, value) && *value != 0.0;
}

// Thousands separators or the local decimal point on a plain number. The
// grouped number keeps the width and the decimals the text shows, so that
// display decimals are not lost; an exponent form only gets the point.
void LocalNumberForm(char* buffer)
{
    char trimmed[kTextSize];
    StrCopyN(trimmed, buffer, sizeof trimmed);
    TrimBlanks(trimmed);
    if (!trimmed[0] || !IsNumeric(trimmed))
        return;
    const double value = std::strtod(trimmed, nullptr);
    const bool exponent = std::strpbrk(trimmed, "eE") != nullptr;
    if (gOptnGraf.UseThousandSeparators && !exponent) {
        const char* point = std::strchr(trimmed, '.');
        const int decimals = point ? int(std::strlen(point + 1)) : 0;
        char format[32];
        std::snprintf(format, sizeof format, "%%%d.%df", int(std::strlen(buffer)), decimals);
        FormatDoubleGrouped(value, buffer, kTextSize, format);
    } else if (gOptnGraf.UseLocalNumFormat) {
        ApplyDecimalSeparator(value, buffer);
    }
}

// Whether the value of the current record counts as empty.
bool ValueIsEmpty(CDbObj* table, int16_t fldNo)
{
    if (table->FldIsNum(fldNo, 0))
        return table->GetDouble(fldNo) == 0.0;
    char text[kTextSize] = {};
    return IsBlankStr(table->GetText(fldNo, text)) != 0;
}

// The field number a well-known field of the type's map has in the table;
// 0 when the type has no map or the table lacks the field.
int16_t MapFldNo(CDbObj* table, int16_t type, int entry)
{
    if (!gElementMngr || type <= 0 || type > gElementMngr->Count())
        return 0;
    CFldMap* map = GetElementDesc(type)->FldMap();
    return map ? (*map)[entry].GetFldNoInDB(table) : int16_t(0);
}

// The federal state or wind class of the record's consumption area in
// place of the empty-value text, when the area has one.
void AreaValue(CDbObj* table, int16_t fldNo, int16_t type, char* buffer)
{
    const int16_t area = MapFldNo(table, type, CFldMap::kGebiet);
    if (area <= 0)
        return;
    const bool state = fldNo == MapFldNo(table, type, CFldMap::kBundesland);
    const bool wind = fldNo == MapFldNo(table, type, CFldMap::kWindKlasse);
    if (!state && !wind)
        return;
    char name[kTextSize] = {};
    table->GetText(area, name);
    TrimBlanks(name);
    char stateText[kTextSize] = {};
    char windText[kTextSize] = {};
    if (!name[0] || ConsAreaLookup(name, stateText, windText) == 0)
        return;
    const char* found = state ? stateText : windText;
    if (!IsBlankStr(found))
        StrCopyN(buffer, found, kTextSize);
}

void EmptyValueText(CDbObj* table, int16_t fldNo, int16_t type, const DispDesc& d, char* buffer, int* empty)
{
    const bool isEmpty = ValueIsEmpty(table, fldNo);
    if (isEmpty) {
        StrCopyN(buffer, d.ZeroText, kTextSize);
        AreaValue(table, fldNo, type, buffer);
        if (d.DispDec != 0)
            PrintFixed(table, fldNo, std::strtod(buffer, nullptr), buffer);
    }
    if (empty)
        *empty = isEmpty ? 1 : 0;
}

} // namespace

int FldDisplayDecimals(CDbObj* table, int16_t fldNo)
{
    const int8_t disp = DescOf(table, fldNo).DispDec;
    if (disp == 0)
        return table->FldDec(fldNo);
    return disp < 0 ? 0 : disp;
}

char* FormatFldValueText(CDbObj* table, int16_t fldNo, char* buffer)
{
    *buffer = 0;
    if (!table || !table->HasFile() || fldNo <= 0 || !table->FldNoValid(fldNo, 1))
        return buffer;
    const DispDesc d = DescOf(table, fldNo);
    table->GetText(fldNo, buffer);
    const bool numeric = table->FldIsNum(fldNo, 0) != 0;
    if (numeric && table->FldDec(fldNo) > 12)
        std::snprintf(buffer, kTextSize, "%1.7e", std::strtod(buffer, nullptr));
    else if (d.DispDec != 0)
        PrintFixed(table, fldNo, std::strtod(buffer, nullptr), buffer);
    else if (gOptnEdi.ResolveTagFields && IsTimeStamp(d) && table->FldTyp(fldNo) != 'D')
        TimeStampToTextEx(buffer, kTextSize, 1, (d.Flags & FLDDISP_DATEONLY) != 0);
    if (double cached = 0.0; ShowsCachedValue(table, fldNo, buffer, &cached)) {
        std::snprintf(buffer, kTextSize, "%*.*g", table->FldLen(fldNo, 0), FldDisplayDecimals(table, fldNo),
                      cached);
        return buffer;
    }
    if (gOptnEdi.ResolveTagFields && numeric && !IsTimeStamp(d))
        LocalNumberForm(buffer);
    return buffer;
}

char* FormatFldDisplayText(CDbObj* table, int16_t fldNo, char* buffer, int16_t type, int* empty, int* resolved)
{
    FormatFldValueText(table, fldNo, buffer);
    if (!table || !table->HasFile() || fldNo <= 0 || !table->FldNoValid(fldNo, 1))
        return buffer;
    const DispDesc d = DescOf(table, fldNo);
    if (d.ZeroText && type != kNetParamType)
        EmptyValueText(table, fldNo, type, d, buffer, empty);
    if (gOptnEdi.ResolveTagFields) {
        const int did = FldValueToText(type, table->CurRec(), fldNo, buffer) ? 1 : 0;
        if (resolved)
            *resolved = did;
    }
    if (type > 0 && IsUnitFollowingField(table, uint16_t(type), fldNo))
        StrCatN(buffer, GetFldUnitText(table, uint16_t(type), fldNo), kTextSize);
    return buffer;
}

char* LocalDecimalPoint(char* text)
{
    char* point = std::strchr(text, '.');
    if (!point)
        return text;
    if (!gThousandsSep)
        InitLocaleSeparators();
    if (gOptnGraf.UseLocalNumFormat && gDecimalSep != '.') {
        *point = gDecimalSep;
        return text;
    }
    std::string decimal, thousands;
    if (os::UserNumberSeparators(decimal, thousands) && !decimal.empty())
        *point = decimal[0];
    return text;
}

char* ApplyLocalNumberForm(char* text)
{
    LocalNumberForm(text);
    return text;
}
