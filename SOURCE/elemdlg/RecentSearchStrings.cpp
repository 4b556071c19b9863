// The recent search strings of the edit lists in the configuration file.
// The file's count and texts are outside input: a damaged or hand-edited
// file may hold more strings than the list keeps, or the same one twice,
// so the list read is brought back into its own shape before it is used.
#include "SOURCE/elemdlg/RecentSearchStrings.h"

#include "SOURCE/base/BinaryIO.h"

#include <algorithm>

namespace {

// The newest kMaxRecentStrings distinct, non-blank strings, in their order.
std::vector<std::string> Normalised(const std::vector<std::string>& read)
{
    std::vector<std::string> kept;
    for (const std::string& text : read)
        AddRecentString(kept, text);
    return kept;
}

} // namespace

std::vector<std::string>& RecentSearchStrings()
{
    static std::vector<std::string> sgRecentSearchStrings;
    return sgRecentSearchStrings;
}

void AddRecentString(std::vector<std::string>& list, std::string_view text)
{
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return;
    text = text.substr(0, kMaxRecentStringLen);
    std::erase(list, text);
    list.emplace_back(text);
    if (list.size() > kMaxRecentStrings)
        list.erase(list.begin(), list.end() - kMaxRecentStrings);
}

int ReadWriteRecent(int Write, CBinFile& File, int32_t Version, int Skip)
{
    std::vector<std::string> list;
    if (Write) {
        const std::vector<std::string>& all = RecentSearchStrings();
        list.assign(all.end() - std::ptrdiff_t(std::min(all.size(), kMaxRecentStrings)), all.end());
    }
    if (ReadWriteStrList(Write, File, Version, "sgRecentSearchStrings", Skip, list) != 0)
        return -1;
    if (!Write && !Skip)
        RecentSearchStrings() = Normalised(list);
    return 0;
}
