// The exchange network of a dBASE configuration: a table per table record
// and, for a repeated table, one table per repetition whose field names
// carry the repetition's offset in their trailing digits.
#include "SOURCE/imex/ImexDbfTable.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileDialogs.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexConfList.h"
#include "SOURCE/imex/ImexNetWork.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTableDefs.h"

#include <cctype>
#include <cstdio>
#include <cstring>

using namespace imexopt;

namespace {

// The definitions of one repetition, or empty when a name would no longer
// fit its field (then the user is told and the repetition left out).
std::vector<IMEXDBFFldDefRec> RepeatedDefs(CIMEXDBFFields& List, int Start, int Offset, bool& Fits)
{
    std::vector<IMEXDBFFldDefRec> defs(size_t(List.Count()));
    Fits = true;
    for (int d = 0; d < List.Count(); ++d) {
        std::memcpy(defs[size_t(d)].data(), List.FldDef(d), IMEXDBFFLD_REC_SIZE);
        if (d + 1 < Start)
            continue;
        unsigned char* def = defs[size_t(d)].data();
        const std::string name = imexrec::GetText(def, IMEXDBFDEF_NAME_AT, IMEXDBFDEF_NAME_SIZE);
        const std::string renamed = RepeatedFldName(name, Offset, IMEXDBFDEF_NAME_SIZE);
        if (renamed.empty()) {
            MessageDlog("The repeated field name \"%s\" (+%d) does not fit %d characters: the repetition is left out",
                        name.c_str(), Offset, int(IMEXDBFDEF_NAME_SIZE - 1));
            Fits = false;
            return {};
        }
        imexrec::PutText(def, IMEXDBFDEF_NAME_AT, IMEXDBFDEF_NAME_SIZE, renamed.c_str());
    }
    return defs;
}

// Every repetition starts from the configuration's own definitions, so
// the offsets do not add up.
int AddRepetitions(CIMEXNetWork& Net, unsigned char* Rec, CIMEXDBFFields* List)
{
    const unsigned char* opts = Rec + IMEXTABLE_DBF_PART_AT;
    if (!imexrec::GetI16(opts, TABOPT_REPEAT_AT))
        return 0;
    if (!List) {
        ZLX_ASSERT(!"FldList = (CIMEXDBFFields *)Config->StructArrOf(i)");
        return -1;
    }
    const int count = imexrec::GetI16(opts, TABOPT_REPEATCOUNT_AT);
    const int step = imexrec::GetI16(opts, TABOPT_REPEATSTEP_AT);
    const int start = imexrec::GetI16(opts, TABOPT_REPEATSTART_AT);
    for (int j = 0; j < count; ++j) {
        const int offset = step * (j + 1);
        bool fits = true;
        std::vector<IMEXDBFFldDefRec> defs = RepeatedDefs(*List, start, offset, fits);
        if (!fits)
            continue;
        auto* table = new CIMEXDBFTable(Rec, std::move(defs));
        table->SetRepetitionNo(offset);
        if (Net.AddTable(table) != 0)
            return -1;
    }
    return 0;
}

} // namespace

std::string RepeatedFldName(const std::string& Name, int Offset, size_t Size)
{
    size_t digits = Name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(Name[digits - 1])))
        --digits;
    std::string result;
    if (digits == Name.size()) {
        result = Name + std::to_string(Offset);
    } else {
        const std::string run = Name.substr(digits);
        const long value = std::strtol(run.c_str(), nullptr, 10) + Offset;
        char number[32];
        std::snprintf(number, sizeof number, "%0*ld", int(run.size()), value);
        result = Name.substr(0, digits) + number;
    }
    return result.size() + 1 > Size ? std::string() : result;
}

CIMEXNetWork* BuildDBASEIMexObj(CIMEXConfig* Config, const unsigned char* Desc)
{
    if (!Config || !Desc) {
        ZLX_ASSERT(!"Config && Desc");
        return nullptr;
    }
    auto net = std::make_unique<CIMEXNetWork>(Desc, KeepTableOrder);
    if (Config->Count() > 0)
        StrCopyN(gImExDataFile, imexrec::GetText(Config->Table(0), IMEXTABLE_DBF_PATH_AT, IMEXTABLE_DBF_PATH_SIZE).c_str(),
                 sizeof gImExDataFile);
    for (int i = 0; i < Config->Count(); ++i) {
        unsigned char* rec = Config->Table(i);
        auto* list = dynamic_cast<CIMEXDBFFields*>(Config->StructArrOf(i));
        if (net->AddTable(new CIMEXDBFTable(rec, list)) != 0) {
            ZLX_ASSERT(!"new CIMEXDBFTable(Config->Table(i), (CIMEXDBFFields *)Config->StructArrOf(i))");
            return nullptr;
        }
        if (AddRepetitions(*net, rec, list) != 0)
            return nullptr;
    }
    TraceMsg(1, "BuildDBASEIMexObj returns %p\n", static_cast<void*>(net.get()));
    return net.release();
}
