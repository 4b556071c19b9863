// Counting the chosen pipe types, the starter of the consumption-profile
// list, and the design-rain list in selection mode.
#include "SOURCE/catalogs/PipeTypeCount.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/EulerListDlog.h"
#include "SOURCE/catalogs/ProfileListDlog.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPipeTypeTable = 2;
constexpr int16_t kDiameterFld = 6;
constexpr int16_t kNameFld = 8;
constexpr int16_t kChosenFld = 10;
constexpr int16_t kCheckFld = 11;
constexpr int kNoValueText = 2869;

std::string TrimmedName(CDbObj& table)
{
    char name[256] = {};
    std::string text = table.GetText(kNameFld, name);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace

int CountPipeTypes(int Check)
{
    return FillPipeTypeSizingList(nullptr, Check);
}

int FillPipeTypeSizingList(PipeTypeSizingList* List, int Check)
{
    if (List)
        List->clear();
    char path[512] = {};
    GetTypeTableFileName(kPipeTypeTable, path);
    CDbObj table;
    if (!path[0] || table.Open(path, 1) != 0)
        return -1;
    int count = 0;
    for (int32_t i = 0; i < table.RecCount() && count >= 0; ++i) {
        table.ReadRec(i);
        if (table.FldCount() < kCheckFld || !table.GetBoolFld(kChosenFld))
            continue;
        if (Check && table.GetDouble(kCheckFld) == 0) {
            MessageDlog(GetStr1(kNoValueText), TrimmedName(table).c_str());
            count = -1;
            break;
        }
        ++count;
        if (const double dia = table.GetDouble(kDiameterFld); List && dia > 0)
            List->emplace(float(dia), TrimmedName(table));
    }
    table.Close();
    return count;
}

int RunProfileListDlog()
{
    return RunProfileDlog();
}

int RunEulerListDlog(char* Name)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", Name ? Name : "");
    char* saved = gDlgData.StrBuff;
    gDlgData.StrBuff = buffer;
    CEulerListDlog dlg;
    const int result = dlg.Run();
    gDlgData.StrBuff = saved;
    if (result != 0 || gDlgData.Result != 1)
        return -1;
    if (Name)
        std::snprintf(Name, 256, "%s", AnsiUmlautsToOem(buffer));
    return 0;
}
