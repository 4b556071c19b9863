// The recent search strings of the edit lists in the configuration file.
#include "SOURCE/elemdlg/RecentSearchStrings.h"

#include "SOURCE/base/BinaryIO.h"

#include <algorithm>

std::vector<std::string>& RecentSearchStrings()
{
    static std::vector<std::string> sgRecentSearchStrings;
    return sgRecentSearchStrings;
}

void AddRecentString(std::vector<std::string>& list, std::string_view text)
{
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return;
    std::erase(list, text);
    list.emplace_back(text);
    if (list.size() > kMaxRecentStrings)
        list.erase(list.begin(), list.end() - kMaxRecentStrings);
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
