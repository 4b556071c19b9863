// Transient gas simulation: the card file and the reading of card fields.
#include "zlxmrx/MrxCards.h"

#include "calc/CCALC/F77Strings.h"
#include "platform/os/Files.h"

#include <cerrno>
#include <vector>

int MrxCardFile::Open(const std::filesystem::path& name)
{
    if (mStream.is_open())
        mStream.close();
    mStream.clear();
    errno = 0;
    mStream.open(os::ResolvePathNoCase(name), std::ios::binary);
    if (mStream.is_open())
        return 0;
    return errno != 0 ? errno : ENOENT;
}

bool MrxCardFile::Next(std::string& card)
{
    if (!std::getline(mStream, card))
        return false;
    if (!card.empty() && card.back() == '\r')
        card.pop_back();
    return true;
}

int MrxReadFieldItems(const std::string& card, const char* format, const char* items,
                      std::span<const FcrtReadItem> args)
{
    std::vector<char> record(card.begin(), card.end());
    record.push_back('\0');
    f_intread(record.data(), static_cast<int32_t>(card.size()), format, record.size());
    // A card's number field takes its implied decimals before any exponent.
    FcrtUnitTable[INTERNAL_UNIT].flags |= FCRT_IMPLIED_ALWAYS;
    if (FcrtUnitTable[INTERNAL_UNIT].err == 0)
        f_readitems(INTERNAL_UNIT, items, args);
    return FcrtUnitTable[INTERNAL_UNIT].err;
}
