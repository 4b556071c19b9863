// Names of new nodes: the characters a node name may hold, and the prompt
// for the name of a node being placed.
#include "SOURCE/objects/TypedArrays.h"

#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/InputDlogs.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NodeLinkColumns.h"
#include "SOURCE/tables/CKyxDbObj.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr int kTxtExists = 1718;
constexpr int kTxtBadChars = 1899;
constexpr int kTxtPrompt = 2224;

bool IsNameChar(unsigned char c)
{
    return (c < 0x80 && std::isalnum(c)) || c == '-' || c == '_' || c == ' ';
}

// Upper case and trimmed; bytes beyond ASCII are kept as they are.
void Normalise(char* name)
{
    for (char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x80)
            *p = char(std::toupper(static_cast<unsigned char>(*p)));
    TrimBlanks(name);
}

} // namespace

int CKnoArr::CheckNameChars(const char* name)
{
    std::string bad;
    for (const char* p = name; p && *p; ++p)
        if (!IsNameChar(static_cast<unsigned char>(*p)))
            bad += *p;
    if (bad.empty())
        return 1;
    MessageDlog(GetStr1(kTxtBadChars), name, bad.c_str());
    return 0;
}

int CKnoArr::AskNewName(char* name)
{
    *name = 0;
    (void)MakeUniqueName(name);
    int width = 255;
    if (mDB && mDB->HasFile())
        if (const int16_t no = mDB->CheckFldRef(KNOFLDKNAM); no > 0)
            width = std::min(width, mDB->FldLen(no, 0));
    for (;;) {
        std::string text(size_t(width) + 1, '\0');
        std::memcpy(text.data(), name, std::min(std::strlen(name), size_t(width)));
        (void)GetStringDlog(kTxtPrompt, text.data(), width, 1, "%s", "");
        if (gStrDlogCancelled)
            return -1;
        Normalise(text.data());
        if (!*text.c_str())
            return -1;
        std::strcpy(name, text.c_str());
        if (!CheckNameChars(name))
            continue;
        if (!FindObjByName(name))
            return 0;
        MessageDlog(GetStr1(kTxtExists), name);
    }
}
