// Names, tables and logged answers shared by the reorganisation's passes.
#include "SOURCE/netfiles/ReorgCommon.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/shell/StatusMessages.h"
#include "SOURCE/tables/CDbObj.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

const CElementDesc* Desc(int typ)
{
    return gElementMngr && typ > 0 && typ <= gElementMngr->Count() && gElementMngr->HasDesc(typ)
               ? gElementMngr->Get(typ)
               : nullptr;
}

} // namespace

const char* ReorgCaption(int typ)
{
    const CElementDesc* d = Desc(typ);
    return d ? d->Caption() : "";
}

const char* ReorgTypeName(int typ)
{
    const CElementDesc* d = Desc(typ);
    return d ? d->Name() : "";
}

const char* ReorgTypeStem(int typ)
{
    const CElementDesc* d = Desc(typ);
    return d ? d->NameStem() : "";
}

bool ReorgTypeFileExists(int typ, const char* netName, const std::filesystem::path& dir)
{
    if (!Desc(typ))
        return false;
    const std::filesystem::path path = NetFileName(uint16_t(typ), netName, dir);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

int ReorgOpenTypeTable(int typ, const char* netName, const std::filesystem::path& dir, CDbObj& table)
{
    if (!ReorgTypeFileExists(typ, netName, dir))
        return -1;
    return table.Open(NetFileName(uint16_t(typ), netName, dir).c_str(), 0) == 0 ? 0 : -1;
}

std::string ReorgText(int textNo, ...)
{
    va_list args;
    va_start(args, textNo);
    va_list again;
    va_copy(again, args);
    const char* format = GetStr12(textNo);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        std::vector<char> buf(size_t(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, again);
        text.assign(buf.data(), size_t(n));
    }
    va_end(again);
    return text;
}

std::string ReorgLabel(int textNo)
{
    std::string label;
    for (const char* p = GetStr11(textNo); *p; ++p)
        if (*p != '&')
            label += *p;
    return label;
}

void ReorgLogAnswer(int cls, const std::string& question, int labelText)
{
    StatusLog2Msg(cls, kReorCategory, "%s -> %s", question.c_str(), ReorgLabel(labelText).c_str());
}
