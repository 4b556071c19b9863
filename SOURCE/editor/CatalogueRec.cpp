// Reading one record of a catalogue table, with the messages the user
// sees when the table or the record is not there.
#include "SOURCE/editor/CatalogueRec.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/dialogs/VarMapDlog.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdio>
#include <cstring>
#include <string>

std::unique_ptr<CDbObj> OpenCatalogueRec(const char* Path, int32_t Rec)
{
    std::string path = Path ? Path : "";
    if (path.find('/') == std::string::npos)
        path = (gApplSetup.MASTERDir / path).string();
    auto table = std::make_unique<CDbObj>();
    if (table->Open(path.c_str(), 1) != 0) {
        ReportFileError(nullptr, path.c_str());
        return nullptr;
    }
    const int32_t count = table->RecCount();
    if (count <= 0) {
        BaseMessageTxt(1407);
        return nullptr;
    }
    if (Rec < 0 || Rec >= count) {
        BaseMessage(GetStr1(2659), int(Rec), path.c_str(), int(count));
        return nullptr;
    }
    if (table->ReadRec(Rec) < 0) {
        ReportFileError(nullptr, path.c_str());
        return nullptr;
    }
    return table;
}

int SelectInCatalogueDlog(int Res, char* Value)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s", Value ? Value : "");
    char* saved = gDlgData.StrBuff;
    gDlgData.StrBuff = buffer;
    gDlgData.SelRec = -1;
    gDlgData.Result = 0;
    RunDlogByNo(Res, 0);
    gDlgData.StrBuff = saved;
    if (gDlgData.Result != 1) {
        gDlgData.SelRec = -1;
        return 0;
    }
    if (Value)
        std::snprintf(Value, 256, "%s", AnsiUmlautsToOem(buffer));
    return 1;
}
