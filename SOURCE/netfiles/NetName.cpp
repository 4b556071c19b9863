// Network names: short, and made of the characters every file system and
// the network's own file names accept.
#include "SOURCE/netfiles/NetName.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"

#include <cctype>
#include <cstring>

namespace {

constexpr int kMaxNetNameLen = 31;
constexpr const char* kForbidden = "!?:\\/*%";
constexpr const char* kAllowed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_1234567890#";

} // namespace

int CheckNetName(const char* name)
{
    if (!name)
        return 0;
    if (std::strlen(name) > size_t(kMaxNetNameLen)) {
        MessageDlog(GetStr1(1333), kMaxNetNameLen);
        return 0;
    }
    for (const char* p = name; *p; ++p) {
        const char upper = char(std::toupper(static_cast<unsigned char>(*p)));
        if (std::strchr(kForbidden, *p) || !std::strchr(kAllowed, upper)) {
            MessageDlog(GetStr1(2251), name);
            return 0;
        }
    }
    return *name ? 1 : 0;
}
