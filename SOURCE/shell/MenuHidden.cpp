// The commands that MenuItems.ini hides from ordinary users. The file lists
// one command number per line; "//" starts a comment. Hiding is a
// convenience for installations, not an access control: the dispatcher
// refuses hidden commands whatever their source, so that a key or another
// instance cannot reach what the menu leaves out.
#include "SOURCE/shell/MenuItems.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/conflists/UserList.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr size_t kMaxLineLength = 4096;

std::set<int> sHiddenIds;

// The line's decimal number after leading blanks; 0 when there is none or
// it does not fit an int.
int LineNumber(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    int value = 0;
    const char* first = line.data() + i;
    const char* last = line.data() + line.size();
    if (first < last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end != first ? value : 0;
}

bool IsBlank(std::string_view line)
{
    for (const char c : line)
        if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

int Read_MENU_ITEMS_TXT()
{
    const std::filesystem::path path = gApplSetup.APPLDir / "MenuItems.ini";
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return -1;
    TraceMsg(0, "Read_MENU_ITEMS_TXT: Reading %s\n", path.string().c_str());
    sHiddenIds.clear();
    std::string line;
    while (std::getline(in, line)) {
        // A longer line counts with its first 4096 characters only; the
        // rest is never read as a line of its own.
        if (line.size() > kMaxLineLength)
            line.resize(kMaxLineLength);
        std::string_view text = line;
        if (text.starts_with("//") || IsBlank(text))
            continue;
        if (const size_t comment = text.find("//"); comment != std::string_view::npos)
            text = text.substr(0, comment);
        sHiddenIds.insert(LineNumber(text));
    }
    TraceMsg(0, "Read_MENU_ITEMS_TXT: Done %d Ids in List\n", static_cast<int>(sHiddenIds.size()));
    return 0;
}

bool IsMenuItemHidden(int id)
{
    if (id < 20000)
        return false;
    if ((id >= 21016 && id <= 21144) || (id >= 28500 && id <= 28564) || (id >= 29000 && id <= 29300))
        return false;
    return !sHiddenIds.empty() && sHiddenIds.contains(id);
}

bool IsMenuItemHiddenForUser(int id)
{
    return gCurUserLevel != 1 && IsMenuItemHidden(id);
}
