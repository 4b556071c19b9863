// The size of a network on disk.
#include "SOURCE/dialogs/NetSize.h"

#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <system_error>

int64_t GetNetSize(const char* name, const std::filesystem::path& dir)
{
    if (!gElementMngr || !name)
        return -1;
    int64_t total = 0;
    for (int typ = 0; typ <= gElementMngr->Count(); ++typ) {
        if (!gElementMngr->HasDesc(typ) || !gElementMngr->Get(typ)->HasNetFile())
            continue;
        const std::filesystem::path file = NetFileName(uint16_t(typ), name, dir);
        std::error_code ec;
        if (file.empty() || !std::filesystem::exists(file, ec))
            continue;
        const auto size = std::filesystem::file_size(file, ec);
        if (ec)
            return -1;
        total += int64_t(size);
    }
    return total;
}
