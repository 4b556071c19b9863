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

namespace {

constexpr int kTxtEmptyTable = 1407;
constexpr int kTxtRecordMissing = 2659;

// Field Fld of the positioned record without trailing blanks into Out
// (256 bytes); nothing for a field number up to 0 or a null output.
void ReadTrimmed(CDbObj& Table, int16_t Fld, char* Out)
{
    if (Fld <= 0 || !Out)
        return;
    Out[0] = '\0';
    if (Fld > Table.FldCount())
        return;
    Table.GetText(Fld, Out);
    for (size_t n = std::strlen(Out); n > 0 && Out[n - 1] == ' '; --n)
        Out[n - 1] = '\0';
}

} // namespace

std::unique_ptr<CDbObj> OpenCatalogueRecord(const char* Path, int32_t Rec)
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
        BaseMessage(GetStr1(kTxtEmptyTable), path.c_str());
        return nullptr;
    }
    if (Rec < 0 || Rec >= count) {
        BaseMessage(GetStr1(kTxtRecordMissing), int(Rec), path.c_str(), int(count));
        return nullptr;
    }
    if (table->ReadRec(Rec) < 0) {
        ReportFileError(nullptr, path.c_str());
        return nullptr;
    }
    return table;
}

int ReadCatalogueFlds(const char* Path, int32_t Rec, int16_t Fld1, char* Out1, int16_t Fld2, char* Out2,
                      int16_t Fld3, char* Out3)
{
    std::unique_ptr<CDbObj> table = OpenCatalogueRecord(Path, Rec);
    if (!table)
        return -1;
    ReadTrimmed(*table, Fld1, Out1);
    ReadTrimmed(*table, Fld2, Out2);
    ReadTrimmed(*table, Fld3, Out3);
    return 0;
}

int RunDlogOnBuffer(int Res, char* Value)
{
    if (gDlgData.DlgBuff) {
        AssertFailed("gDlgData.DlgBuff == NULL", __FILE__, __LINE__);
        return 0;
    }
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
