// The header block of the SDF exchange text: written from the network's
// parameters with the field descriptions of every table, and read back
// (format, delimiters, user and description, the field descriptions, the
// question about catalogue tables) before the records are read.
#include "SOURCE/imex/SdfExchange.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/DateTexts.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/LineFields.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ZlImexNet.h"
#include "SOURCE/imex/ZlImexTable.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <ctime>
#include <strings.h>

namespace {

constexpr int kTxtNoIdentifier = 2491;
constexpr int kTxtUnknownFormat = 2492;
constexpr int kTxtNoDelimiter = 2493;
constexpr int kTxtCatalogueQuestion = 3827;
constexpr int kTxtCatalogueUpdate = 2927;
constexpr int kTxtCatalogueReplace = 783;
constexpr uint32_t kSdfCatalogueFlag = 0x10000000;

enum { kCatUpdate = 0, kCatReplace = 1, kCatLeaveOut = 2, kCatCancel = 3 };

std::string SdfHeadTrim(std::string_view s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

// A header record's value: behind its tag (which may follow blanks) up to
// the column given.
std::string SdfHeadValue(const std::string& Line, size_t UpTo)
{
    const size_t from = std::min(Line.find_first_not_of(" \t"), Line.size()) + 3;
    return from < Line.size() && from < UpTo ? SdfHeadTrim(std::string_view(Line).substr(from, UpTo - from))
                                             : std::string();
}

bool SdfIsCatalogue(short Typ)
{
    if (!gElementMngr || !gElementMngr->HasDesc(Typ))
        return false;
    CFileDesc* file = GetElementDesc(Typ)->FileDesc();
    return file && (file->mFlags & kSdfCatalogueFlag);
}

} // namespace

int CZLIMSDFNetWork::BeginWrite()
{
    if (!gIMEXRunOptions.Get(SDF_WRITE_HEADER_AT))
        return 0;
    CIMEXNetWork* internal = OtherNet();
    CIMEXTable* gen = internal ? internal->GetTable(kNetParamsTyp) : nullptr;
    if (!gen) {
        ZLX_ASSERT(!"GenTable");
        return -1;
    }
    if (gen->Open(1, nullptr) != 0) {
        ZLX_ASSERT(!"! GenTable->Open(1, NULL)");
        return -1;
    }
    int pos[2] = {0, 0};
    if (gen->ReadRec(pos) != 0) {
        gen->Close();
        ZLX_ASSERT(!"! GenTable->ReadRec(&GenRec)");
        return -1;
    }
    const int rc = WriteHeaderRecords(gen, pos);
    gen->Close();
    if (rc)
        return rc;
    if (std::fprintf(File(), "NEN%s\n", internal->FileName()) < 0)
        return -1;
    return WriteFieldDescriptions();
}

int CZLIMSDFNetWork::WriteHeaderRecords(CIMEXTable* Gen, int* GenPos)
{
    char date[256] = {};
    GetLocalDateStr(date);
    const std::time_t now = std::time(nullptr);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", std::localtime(&now));
    const std::string medium = Gen->GetFldText(GenPos, CFldRef("MEDI"));
    const int n = std::fprintf(File(),
                               "KUVELORAM\nVERV1.0.0\nFMT%s\nZWEDatenexport aus ZOLVEX\nNUT%s\nQUEZOLVEX %s %s\n"
                               "MED%.1s\nDAT%s\nZEI%s\nTTR%s\nDTR%s\nNEB%s\n",
                               RowDelimiter().empty() ? "SDF" : "DELI",
                               Gen->GetFldText(GenPos, CFldRef("BEARBEITER")).c_str(), gVersionText, gBuildDateText,
                               SdfHeadTrim(medium).c_str(), date, clock, RowDelimiter().c_str(),
                               DecimalSeparator().c_str(), Gen->GetFldText(GenPos, CFldRef("KTEX")).c_str());
    return n < 0 ? -1 : 0;
}

int CZLIMSDFNetWork::WriteFieldDescriptions()
{
    CIMEXNetWork* internal = OtherNet();
    for (int typ = 0; gElementMngr && typ <= gElementMngr->Count(); ++typ) {
        auto* sdf = dynamic_cast<CZLIMSDFTable*>(GetTable(short(typ)));
        CIMEXTable* own = sdf ? internal->GetTable(short(typ)) : nullptr;
        if (!own || own->Open(1, sdf) != 0)
            continue;
        const char* name = gElementMngr->HasDesc(typ) ? GetElementDesc(typ)->Name() : "";
        int rc = std::fprintf(File(), "\nREM Feldbeschreibungen %s\n", name) < 0 ? IMEX_FEL_NOT_WRITTEN : 0;
        if (rc == 0 && mFldListFile.empty())
            sdf->SyncronizeThisStructToOther(own);
        if (rc == 0)
            rc = sdf->WriteFELLines(own);
        own->Close();
        if (rc)
            return rc;
    }
    return 0;
}

// One header record: the identifier, the format, the delimiters, the user
// and description into the parameter record, and the field descriptions.
int CZLIMSDFNetWork::ReadHeaderLine(const std::string& Line, std::string& Format, int& Valid, std::string& User,
                                    std::string& Description)
{
    const auto first = Line.find_first_not_of(" \t");
    if (first == std::string::npos)
        return 0;
    const std::string tag = Line.substr(first, 3);
    const auto is = [&](const char* t) { return strcasecmp(tag.c_str(), t) == 0; };
    if (is("KUV")) {
        Valid |= strncasecmp(Line.c_str(), "KUVELORAM", 9) == 0;
    } else if (is("FMT")) {
        Format = SdfHeadValue(Line, 253);
    } else if (is("TTR") || is("DTR") || is("STR")) {
        const std::string v = SdfHeadValue(Line, 30).substr(0, 1);
        if (is("TTR")) {
            SetRowDelimiter(v);
            for (int i = 0; i < TableCount(); ++i)
                if (auto* t = dynamic_cast<CZLIMSDFTable*>(Table(i)))
                    t->ResetColumnCounter();
        } else if (is("DTR")) {
            SetDecimalSeparator(v);
        } else {
            SetStringDelimiter(v);
        }
    } else if (is("MED")) {
        const std::string v = SdfHeadValue(Line, 253);
        if (gNetzMngr && !v.empty())
            gNetzMngr->GenData()->Medi = v[0];
    } else if (is("NUT") || is("NEB")) {
        (is("NUT") ? User : Description) = SdfHeadValue(Line, 253);
    } else if (is("FEL")) {
        char described[64];
        const std::string delim = RowDelimiter();
        GetLineFieldEx(Line.c_str(), described, sizeof described, 2, 11, 14, delim.c_str(), nullptr);
        for (int i = 0; i < TableCount(); ++i) {
            auto* t = dynamic_cast<CZLIMSDFTable*>(Table(i));
            if (t && strcasecmp(t->StartTag().c_str(), described) == 0) {
                t->ParseFELLine(Line);
                t->SetDescribed();
            }
        }
    }
    return 0;
}

// The user and description of the header go into the network parameters,
// opened with the file's parameter table as partner so that their
// structure takes its fields.
int CZLIMSDFNetWork::WriteHeaderParams(const std::string& User, const std::string& Description)
{
    CIMEXNetWork* internal = OtherNet();
    CIMEXTable* gen = internal ? internal->GetTable(kNetParamsTyp) : nullptr;
    if (!gen) {
        ZLX_ASSERT(!"GenTable");
        return -1;
    }
    if (gen->Open(0, GetTable(kNetParamsTyp)) != 0) {
        ZLX_ASSERT(!"! GenTable->Open(0, NULL)");
        return -1;
    }
    int pos[2] = {0, 0};
    if (gen->ReadRec(pos) != 0) {
        gen->Close();
        ZLX_ASSERT(!"! GenTable->ReadRec(&GenRec)");
        return -1;
    }
    if (!User.empty())
        gen->PutFldText(pos, CFldRef("BEARBEITER"), User.c_str(), 0);
    if (!Description.empty())
        gen->PutFldText(pos, CFldRef("KTEX"), Description.c_str(), 0);
    const int written = gen->WriteRec(pos);
    gen->Close();
    return written;
}

int CZLIMSDFNetWork::BeginRead()
{
    std::string format;
    std::string user;
    std::string description;
    int valid = 0;
    std::string line;
    int rc = 0;
    while ((rc = ReadLine(line)) == 0)
        ReadHeaderLine(line, format, valid, user, description);
    Rewind();
    if (rc != IMEX_END_OF_DATA)
        return rc;
    if (!valid) {
        MessageDlog("%s", GetStr1(kTxtNoIdentifier));
        return IMEX_SDF_INVALID;
    }
    if (int written = WriteHeaderParams(user, description))
        return written;
    if (int asked = AskCatalogueTables())
        return asked;
    if (strncasecmp(format.c_str(), "SDF", 3) != 0 && strncasecmp(format.c_str(), "DELI", 4) != 0) {
        MessageDlog("%s", GetStr1(kTxtUnknownFormat));
        return IMEX_SDF_INVALID;
    }
    if (!strncasecmp(format.c_str(), "DELI", 4) && RowDelimiter().empty()) {
        MessageDlog("%s", GetStr1(kTxtNoDelimiter));
        return IMEX_SDF_INVALID;
    }
    return 0;
}

// The catalogue tables the file describes are asked about once: update
// by key and add, replace, or leave out; cancel ends the import.
int CZLIMSDFNetWork::AskCatalogueTables()
{
    std::string names;
    for (int i = 0; i < TableCount(); ++i) {
        auto* t = dynamic_cast<CZLIMSDFTable*>(Table(i));
        if (t && t->IsDescribed() && SdfIsCatalogue(t->Typ()))
            names += (names.empty() ? "" : "; ") + std::string(GetElementDesc(t->Typ())->Name());
    }
    if (names.empty())
        return 0;
    int answer = kCatReplace;
    if (!OtherNet() || !(OtherNet()->Attribs() & DirectNetworkFiles))
        answer = Ask4Dlog(GetStr1(kTxtCatalogueUpdate), GetStr2(kTxtCatalogueReplace), gButtonTexts.No,
                          gButtonTexts.Cancel, GetStr3(kTxtCatalogueQuestion), names.c_str());
    if (answer == kCatCancel)
        return 1;
    for (int i = 0; i < TableCount(); ++i) {
        auto* t = dynamic_cast<CZLIMSDFTable*>(Table(i));
        if (!t || !t->IsDescribed() || !SdfIsCatalogue(t->Typ()))
            continue;
        if (answer == kCatLeaveOut) {
            RemoveTable(i--);
            continue;
        }
        const int keep = answer == kCatUpdate ? 1 : 0;
        imextext::PutI16(t->TableOptns(), imexopt::TABOPT_APPEND_AT, keep);
        imextext::PutI16(t->TableOptns(), imexopt::TABOPT_SEARCH_AT, keep);
    }
    return 0;
}
