// The recent search strings of the edit lists in the configuration file.
#include "SOURCE/elemdlg/RecentSearchStrings.h"

#include "SOURCE/base/BinaryIO.h"

std::vector<std::string>& RecentSearchStrings()
{
    static std::vector<std::string> sgRecentSearchStrings;
    return sgRecentSearchStrings;
}

int ReadWriteRecentSearchStrings(int Write, CBinFile& File, int32_t Version, int Skip)
{
    std::vector<std::string> read;
    std::vector<std::string>& list = Write ? RecentSearchStrings() : read;
    if (ReadWriteStrList(Write, File, Version, "sgRecentSearchStrings", Skip, list) != 0)
        return -1;
    if (!Write && !Skip)
        RecentSearchStrings() = std::move(read);
    return 0;
}
