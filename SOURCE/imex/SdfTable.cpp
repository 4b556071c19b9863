// The tables and fields of the SDF exchange text: one table per element
// type under its tag, fields placed one after the other, their "FEL"
// descriptions written and read, and the comment lines of a data block.
#include "SOURCE/imex/SdfExchange.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/imex/ImexDbfTable.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/netfiles/ProjectMap.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/tables/CDbObj.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/FldRefGlobals.h"
#include "SOURCE/tables/OneObjFld.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr size_t kFelLineWidth = 254;
// A layer goes out by its title, which the layer list keeps up to this
// length; the layer number's own column would cut it short.
constexpr int kSdfLayerNameWidth = int(sizeof(CProjectRec::mTitle)) - 1;

char SdfTypeLetter(int Typ, const char* Name)
{
    if (!strcasecmp(Name, "LAYER"))
        return 'C';
    switch (Typ) {
    case IMEXTYPENUM:
        return 'N';
    case IMEXTYPEDATE:
        return 'D';
    case IMEXTYPEASIS:
    case IMEXTYPESTRING:
    case IMEXTYPEYESNO:
        return 'C';
    default:
        ZLX_ASSERT(!"unknown field type");
        return 'C';
    }
}

// The title and unit of column Name of the element table behind Internal.
void SdfColumnTexts(CIMEXTable* Internal, const char* Name, std::string& Title, std::string& Unit)
{
    Title.clear();
    Unit.clear();
    auto* dbf = dynamic_cast<CIMEXDBFTable*>(Internal);
    CDbObj* db = dbf ? dbf->DB() : nullptr;
    const int16_t no = db && Name && *Name ? db->FldNo(Name) : 0;
    OneObjFld desc;
    if (no <= 0 || db->FillFldDesc(no, &desc) != 0)
        return;
    Title = std::string(desc.Text, strnlen(desc.Text, sizeof desc.Text));
    Unit = std::string(desc.Unit, strnlen(desc.Unit, sizeof desc.Unit));
}

// The column name written for the field: with one type written as
// another, the other type's name of the same field-map entry.
std::string SdfWrittenName(const char* Name)
{
    if (!gIMEXRunOptions.Get(SDF_AS_OTHER_TYPE_AT) || !gElementMngr)
        return Name;
    const int from = gIMEXRunOptions.Get(SDF_TYPE_AT);
    const int to = gIMEXRunOptions.Get(SDF_OTHER_TYPE_AT);
    if (!gElementMngr->HasDesc(from) || !gElementMngr->HasDesc(to))
        return Name;
    CFldMap* a = GetElementDesc(from)->FldMap();
    CFldMap* b = GetElementDesc(to)->FldMap();
    for (int i = 0; a && b && i < CFldMap::kENUMCOUNT; ++i) {
        const char* mine = (*a)[i].Name();
        const char* other = (*b)[i].Name();
        if (*mine && !strcasecmp(mine, Name) && *other && strcasecmp(mine, other) != 0)
            return other;
    }
    return Name;
}

} // namespace

CZLIMSDFFld::CZLIMSDFFld(const CIMEXFld& Partner) : CTEXTFld(Partner)
{
    SetDefTyp(Partner.Typ());
    if (!strcmp(Partner.FldRef().Name(), gFldRefRecNo.Name()))
        SetFldName(gFldRefRecNo.Name());
    if (!strcasecmp(FldName(), "LAYER")) {
        SetDefTyp(IMEXTYPESTRING);
        SetWidth(kSdfLayerNameWidth);
    }
}

CZLIMSDFFld::CZLIMSDFFld(const char* Name, int Typ, int Width, int Decimals) : CTEXTFld(Name, Typ, Width, Decimals) {}

int CZLIMSDFFld::WriteFELLine(std::FILE* File, const std::string& Tag, CIMEXTable* Internal) const
{
    const std::string delim = static_cast<CTEXTTable*>(OwnerTable())->TextNet()->RowDelimiter();
    std::string line = delim.empty() ? std::string(kFelLineWidth, ' ') : std::string(8, delim[0]);
    std::string title;
    std::string unit;
    SdfColumnTexts(Internal, FldRef().Name(), title, unit);
    const std::string name = SdfWrittenName(FldName());
    char number[16];
    int cursor = 0;
    const auto put = [&](int n, const std::string& text, int width) {
        PutLineFieldEx(line, text.c_str(), delim.empty() ? cursor : n, cursor + width, delim.c_str(), "");
        cursor += width;
    };
    put(0, "FEL", 3);
    put(1, Tag, 8);
    put(2, Tag, 3);
    put(3, name, 10);
    put(4, std::string(1, SdfTypeLetter(DefTyp(), FldName())), 1);
    std::snprintf(number, sizeof number, "%3d", std::max(Width(), 0) % 1000);
    put(5, number, 3);
    std::snprintf(number, sizeof number, "%3d", std::max(Decimals(), 0) % 1000);
    put(6, number, 3);
    put(7, title, 36);
    put(8, unit, 8);
    if (std::fputs(line.c_str(), File) < 0 || std::fputc('\n', File) == EOF)
        return IMEX_FEL_NOT_WRITTEN;
    return 0;
}

CZLIMSDFTable::CZLIMSDFTable(short Typ, const char* Tag, uint32_t Attribs) : CTEXTTable(Typ, Tag, Attribs)
{
    SetStartTag(Tag);
    imextext::PutI16(Rec(), imextext::TAB_LINES_AT, 1);
    imextext::PutI16(TableOptns(), imexopt::TABOPT_APPEND_AT, 1);
}

void CZLIMSDFTable::ResetColumnCounter()
{
    CTEXTNetWork* net = TextNet();
    SetColumnCounter(net && !net->RowDelimiter().empty() ? 1 : 8);
}

CIMEXFld* CZLIMSDFTable::CreateFldLike(CIMEXFld* PartnerFld)
{
    return PartnerFld ? new CZLIMSDFFld(*PartnerFld) : nullptr;
}

int CZLIMSDFTable::IsIgnoredFld(const CIMEXFld* Fld)
{
    const int listedOnly = gIMEXRunOptions.Get(SDF_LISTED_ONLY_AT);
    if (!strcmp(Fld->FldRef().Name(), gFldRefRecNo.Name()))
        return listedOnly ? 1 : 0;
    if (CTEXTTable::IsIgnoredFld(Fld))
        return 1;
    return listedOnly && !const_cast<CIMEXFld*>(Fld)->IsUsable() ? 1 : 0;
}

int CZLIMSDFTable::CheckRecValues(int* Pos)
{
    CTEXTNetWork* net = TextNet();
    if (!net)
        return 0;
    if (net->LineEndMissing()) {
        CurLogPrintf(LOG_BOTH, "%s: line %d ends without its line end: the file is cut off\n", Name().c_str(),
                     net->LineNo());
        return IMEX_FIELD_MISSING;
    }
    for (int i = 0; i < FldCount(); ++i) {
        auto* fld = dynamic_cast<CTEXTFld*>(Fld(i));
        const int damage = fld ? fld->DamageOfValue(Pos) : 0;
        if (damage == 0)
            continue;
        CurLogPrintf(LOG_BOTH, damage == IMEX_FIELD_MISSING ? "%s: line %d ends before the field \"%s\"\n"
                                                            : "%s: line %d, field \"%s\" holds no number\n",
                     Name().c_str(), net->LineNo(), fld->FldName());
        return damage;
    }
    return 0;
}

int CZLIMSDFTable::ParseFELLine(const std::string& Line)
{
    const std::string delim = TextNet() ? TextNet()->RowDelimiter() : std::string();
    char text[256];
    int cursor = 11;
    const auto get = [&](int n, int width) {
        GetLineFieldSeq(Line.c_str(), text, sizeof text, n, &cursor, width, delim.c_str());
        return std::string(text);
    };
    if (get(2, 3) != StartTag()) {
        ZLX_ASSERT(!"! strcmp(tx, Desc()->StartTag)");
        return -1;
    }
    const std::string name = get(3, 10);
    const int typ = get(4, 1) == "N" ? IMEXTYPENUM : IMEXTYPESTRING;
    const int width = std::atoi(get(5, 3).c_str());
    const int decimals = std::atoi(get(6, 3).c_str());
    if (name.empty() || name[0] == '!' || !strncasecmp(name.c_str(), "SCN ", 4))
        return 0;
    auto fld = std::make_unique<CZLIMSDFFld>(name.c_str(), typ, width, decimals);
    fld->SetTitle(get(7, 36).c_str());
    fld->SetUnit(get(8, 8).c_str());
    return AddFld(fld.release());
}

int CZLIMSDFTable::WriteFELLines(CIMEXTable* Internal)
{
    CTEXTNetWork* net = TextNet();
    for (int i = 0; net && i < FldCount(); ++i) {
        auto* fld = dynamic_cast<CZLIMSDFFld*>(Fld(i));
        if (!fld)
            continue;
        if (int rc = fld->WriteFELLine(net->File(), StartTag(), Internal))
            return rc;
    }
    return 0;
}

// One comment line of the data block: the field titles (What 0), units
// (1) or column names (2) at the fields' places.
int CZLIMSDFTable::WriteCommentLine(std::FILE* File, const std::string& Head, int What, CIMEXTable* Partner)
{
    CTEXTNetWork* net = TextNet();
    const std::string delim = net->RowDelimiter();
    const std::string quote = net->StringDelimiter();
    std::string line;
    PutLineFieldEx(line, Head.c_str(), 0, int(Head.size()), delim.c_str(), "");
    for (int i = 0; i < FldCount(); ++i) {
        auto* fld = dynamic_cast<CTEXTFld*>(Fld(i));
        if (!fld)
            continue;
        std::string title;
        std::string unit;
        SdfColumnTexts(Partner, fld->FldRef().Name(), title, unit);
        std::string text = What == 0 ? title : What == 1 ? unit : std::string(fld->FldRef().Name());
        if (!quote.empty() && What != 2)
            text = quote + text + quote;
        PutLineFieldEx(line, text.c_str(), fld->StartPos(), fld->EndPos(), delim.c_str(), "");
    }
    if (std::fputs(line.c_str(), File) < 0 || std::fputc('\n', File) == EOF)
        return -1;
    return 0;
}

int CZLIMSDFTable::BeginWrite(CIMEXTable* Partner)
{
    CTEXTNetWork* net = TextNet();
    if (!net || !net->File() || !Partner || Partner->RecCount() == 0)
        return 0;
    const char* stem = gElementMngr && gElementMngr->HasDesc(Typ()) ? GetElementDesc(Typ())->NameStem() : "";
    if (std::fprintf(net->File(), "\nREM %sdaten\n", stem) < 0)
        return -1;
    if (int rc = WriteCommentLine(net->File(), "REM", 0, Partner))
        return rc;
    if (int rc = WriteCommentLine(net->File(), "REM", 1, Partner))
        return rc;
    return WriteCommentLine(net->File(), "REM FLDNAM " + StartTag(), 2, Partner);
}
