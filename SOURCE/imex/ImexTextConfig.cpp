// The table list of a text configuration: reading and writing it, the line
// of a table, a new table, the element types found again from their tags
// and whether the configuration can export.
#include "SOURCE/imex/ImexConfList.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/imex/ImexTextRecords.h"
#include "SOURCE/imex/ImexTextSteps.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <cstdio>

using namespace imextext;

namespace {

constexpr int kTxtNoType = 100;

unsigned char* TableRec(CStructArrDlg& List, int No)
{
    return static_cast<unsigned char*>(List.Data(No));
}

} // namespace

char gIMEXCurConfName[32] = {};
unsigned char* gIMEXCurNetDesc = nullptr;
int gIMEXCurTable = -1;

int CIMEXTEXTConfig::ReadWrite(int Write, CBinFile& File, int32_t Version)
{
    if (Write)
        BeforeTextConfigWrite(*this);
    const int result = CIMEXConfig::ReadWrite(Write, File, Version);
    if (!Write && result == 0)
        mUnnamedOldFields = AfterTextConfigRead(*this, Version);
    return result;
}

unsigned char* CIMEXTEXTConfig::NetDesc()
{
    return static_cast<unsigned char*>(ParentData());
}

int CIMEXTEXTConfig::TextFormat()
{
    const unsigned char* net = NetDesc();
    return net ? GetI16(net, IMEXNET_TEXTFORMAT_AT) : IMEXNET_FORMAT_TAGGED;
}

bool CIMEXTEXTConfig::Delimited()
{
    const unsigned char* net = NetDesc();
    return net && net[IMEXNET_ROWDELIM_AT] != 0;
}

char* CIMEXTEXTConfig::LineText(char* Buffer, int No)
{
    const unsigned char* rec = TableRec(*this, No);
    Buffer[0] = 0;
    if (!rec)
        return Buffer;
    const int typ = GetI16(rec, TAB_TYP_AT);
    std::string text = typ ? TypeCaption(typ) : GetStr1(kTxtNoType);
    const int format = TextFormat();
    if (format == IMEXNET_FORMAT_TAGGED || format == IMEXNET_FORMAT_HEADED)
        text += " \t\"" + GetText(rec, TAB_TAG_AT, TAB_TAG_SIZE) + "\"";
    std::snprintf(Buffer, 256, "%s", text.c_str());
    return Buffer;
}

int CIMEXTEXTConfig::InitEntry(int No, const char* NewName)
{
    const int result = CIMEXConfig::InitEntry(No, TypeCaption(1).c_str());
    unsigned char* rec = TableRec(*this, No);
    if (result != 0 || !rec)
        return result;
    (void)NewName; // a table is named by its element type
    const int typ = TypeTable(No + 1) != nullptr ? No + 1 : 1;
    PutI16(rec, TAB_TYP_AT, typ);
    PutText(rec, 0, 32, TypeCaption(typ));
    PutText(rec, TAB_IDTAG_AT, TAB_IDTAG_SIZE, MngrIDTag(typ));
    PutI16(rec, TAB_LINES_AT, 1);
    PutI32(rec, TAB_RECCOUNT_AT, -1);
    PutI16(rec + TAB_OPTIONS_AT, OPT_APPEND_AT, 1);
    return 0;
}

int CIMEXTEXTConfig::ResolveTableTypes()
{
    for (int t = 0; t < Count(); ++t) {
        unsigned char* rec = TableRec(*this, t);
        if (GetI16(rec, TAB_RESOLVE_AT) != 0) {
            PutI16(rec, TAB_TYP_AT, 0);
            PutI16(rec, TAB_RESOLVE_AT, 0);
        }
        const std::string tag = GetText(rec, TAB_IDTAG_AT, TAB_IDTAG_SIZE);
        PutI16(rec, TAB_TYP_AT, GetMngrIndex(tag.c_str(), 1));
    }
    return 0;
}

int CIMEXTEXTConfig::CanExport()
{
    (void)ResolveTableTypes();
    for (int t = 0; t < Count(); ++t)
        if (GetI16(TableRec(*this, t), TAB_NO_SECTION_AT) != 0)
            return 0;
    return 1;
}
