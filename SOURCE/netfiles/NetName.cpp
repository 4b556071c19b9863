// Network names: at most 31 characters, none that a file system or the
// network's own file names refuse, German letters only on request.
#include "SOURCE/netfiles/NetName.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "platform/os/Files.h"

#include <cstring>
#include <strings.h>

namespace {

constexpr int kMaxNetNameLen = 31;
constexpr const char* kForbidden = "!?:\\/*%";
// ä ö ü Ä Ü Ö ß in code page 1252.
constexpr const char* kGermanLetters = "\xE4\xF6\xFC\xC4\xDC\xD6\xDF";
constexpr int kTxtTooLong = 1333;
constexpr int kTxtBadChar = 2251;
constexpr int kTxtAskUmlaut = 3639;
constexpr int kTxtAskOverwriteNet = 1449;
constexpr int kBtnCancel = 214;
constexpr int kBtnTakeAnyway = 760;

} // namespace

int CheckNetName(char* name)
{
    if (!name)
        return 0;
    TrimBlanks(name);
    if (std::strlen(name) > size_t(kMaxNetNameLen)) {
        MessageDlog(GetStr1(kTxtTooLong), kMaxNetNameLen);
        return 0;
    }
    if (std::strpbrk(name, kForbidden)) {
        MessageDlog(GetStr1(kTxtBadChar), name);
        return 0;
    }
    if (!*name)
        return 0;
    if (std::strpbrk(name, kGermanLetters)) {
        // The second button stays hidden: the first refuses, the third takes the name.
        const int answer = Ask4Dlog(GetStr2(kBtnCancel), nullptr, GetStr3(kBtnTakeAnyway), nullptr, "%s",
                                    GetStr1(kTxtAskUmlaut));
        return answer == 0 ? 0 : 1;
    }
    return 1;
}

char* StripNetExtension(char* name)
{
    if (!name)
        return name;
    const size_t len = std::strlen(name);
    if (len >= 4 && strcasecmp(name + len - 4, ".zlx") == 0)
        name[len - 4] = '\0';
    return name;
}

int NetExists(const char* netName, const std::filesystem::path& dir)
{
    if (!netName || !*netName)
        return 0;
    const std::filesystem::path main = NetFileName(0, netName, dir);
    return !main.empty() && os::PathExists(main) ? 1 : 0;
}

int AskOverwriteNet(const char* netName, const std::filesystem::path& dir)
{
    if (!NetExists(netName, dir))
        return 1;
    const std::string dirText = dir.empty() ? std::string("???") : dir.string();
    return AskYesNo(GetStr1(kTxtAskOverwriteNet), dirText.c_str(), netName) == 1 ? 1 : 0;
}
