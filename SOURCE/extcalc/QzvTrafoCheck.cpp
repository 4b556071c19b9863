// The transformer check of a short-circuit calculation: one flag shared by
// all questions of a check lets the user stop being asked.
#include "SOURCE/extcalc/QzvTrafoCheck.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/AskContinue.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kTxtVoltageU1U2 = 3856;
constexpr int kTxtKtLimits = 3857;
constexpr int kTxtBothNormal = 3858;
constexpr double kKtLow = 0.9;
constexpr double kKtHigh = 1.1;

struct FldInfo {
    std::string Title;
    std::string Unit;
};

FldInfo Info(CDbObj& Table, int16_t Fld)
{
    OneObjFld desc;
    FldInfo info;
    if (Table.FillFldDesc(Fld, &desc) == 0) {
        info.Title = desc.Text[0] ? desc.Text : Table.FldName(Fld);
        info.Unit = desc.Unit;
    } else {
        info.Title = Table.FldName(Fld);
    }
    return info;
}

// "type number name" of the current record (number from 1).
std::string Describe(CDbObj& Table, const char* TypeName, int32_t Rec)
{
    std::string text = std::string(TypeName ? TypeName : "") + " " + std::to_string(Rec + 1);
    if (const int16_t name = Table.FldNo("NAME"); name > 0) {
        char buffer[256] = {};
        text += std::string(" ") + Table.GetText(name, buffer);
    }
    return text;
}

bool IsNormalVoltage(CDbObj& Table, const char* Fld)
{
    const int16_t no = Table.FldNo(Fld);
    return no > 0 && IsValueInList(Table, no, kQzvNormalVoltages);
}

// The questions of one transformer; false when the user cancelled one.
bool TransformerPasses(CDbObj& Table, const std::string& Description, int& DontAsk)
{
    for (const char* fld : {"U1", "U2"})
        if (const int16_t no = Table.FldNo(fld);
            no > 0 && !QzvCheckValueInList(Table, no, kQzvNormalVoltages, kTxtVoltageU1U2, Description.c_str(), &DontAsk))
            return false;
    if (IsNormalVoltage(Table, "UOS") && IsNormalVoltage(Table, "UUS") &&
        !AskContinue(&DontAsk, GetStr1(kTxtBothNormal), Description.c_str()))
        return false;
    const int16_t kt = Table.FldNo("KT");
    if (kt <= 0)
        return true;
    char text[256] = {};
    Table.GetText(kt, text);
    if (!QzvKtOutsideLimits(text, Table.GetDouble(kt)))
        return true;
    const FldInfo info = Info(Table, kt);
    return AskContinue(&DontAsk, GetStr1(kTxtKtLimits), Description.c_str(), info.Title.c_str(), text,
                       info.Unit.c_str()) != 0;
}

} // namespace

int IsValueInList(CDbObj& Table, int16_t Fld, const double* List)
{
    const double value = Table.GetDouble(Fld);
    for (const double* v = List; *v != 0.0; ++v)
        if (value == *v)
            return 1;
    return 0;
}

int QzvCheckValueInList(CDbObj& Table, int16_t Fld, const double* List, int TextNo, const char* Description,
                        int* DontAsk)
{
    if (IsValueInList(Table, Fld, List))
        return 1;
    const FldInfo info = Info(Table, Fld);
    return AskContinue(DontAsk, GetStr1(TextNo), info.Title.c_str(), Description ? Description : "",
                       Table.GetDouble(Fld), info.Unit.c_str()) != 0
               ? 1
               : 0;
}

bool QzvKtOutsideLimits(const char* Text, double Value)
{
    return IsBlankStr(Text ? Text : "") || (Value != 0.0 && (Value < kKtLow || Value > kKtHigh));
}

int QzvCheckTransformerTable(CDbObj& Table, const char* TypeName)
{
    int dontAsk = 0;
    const int32_t count = Table.RecCount();
    for (int32_t i = 0; i < count; ++i) {
        if (Table.ReadRec(i) < 0 || Table.GetDel())
            continue;
        if (!TransformerPasses(Table, Describe(Table, TypeName, i), dontAsk))
            return 0;
    }
    return 1;
}

int QzvCheckTransformers()
{
    CKyxObjArr* arr = gNetzMngr ? gNetzMngr->Obj(TRAFOMNGR) : nullptr;
    CKyxDbObj* db = arr ? arr->DB() : nullptr;
    if (!db || !db->HasFile())
        return 1;
    const CElementDesc* desc = GetElementDesc(TRAFOMNGR);
    return QzvCheckTransformerTable(*db, desc ? desc->Name() : "");
}
