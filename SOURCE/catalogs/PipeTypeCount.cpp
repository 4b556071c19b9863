// Counting the chosen pipe types, and the list dialogs not built yet.
#include "SOURCE/catalogs/PipeTypeCount.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/catalogs/EulerListDlog.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/catalogs/TypeTableList.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kPipeTypeTable = 2;
constexpr int16_t kNameFld = 8;
constexpr int16_t kChosenFld = 10;
constexpr int16_t kCheckFld = 11;
constexpr int kNoValueText = 2869;

} // namespace

int CountPipeTypes(int Check)
{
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
            char name[256] = {};
            MessageDlog(GetStr1(kNoValueText), table.GetText(kNameFld, name));
            count = -1;
            break;
        }
        ++count;
    }
    table.Close();
    return count;
}

int RunPipeTypeDlog(int Flag)
{
    TraceMsg(0, "RunPipeTypeDlog(%d): the pipe-type list is not available in this build\n", Flag);
    return -1;
}

int RunProfileListDlog()
{
    TraceMsg(0, "RunProfileListDlog: the consumption-profile list is not available in this build\n");
    return -1;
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
