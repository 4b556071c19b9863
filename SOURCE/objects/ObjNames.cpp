// Objects by name within their manager: the search by name (by local ID in
// the node manager) and making a name unique by counting it up.
#include "SOURCE/objects/KyxObjArr.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/tables/CFldMap.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "SOURCE/views/StatusBar.h"

#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr int kTxtSearching = 1355;
constexpr int kTxtNameTooLong = 1356;

// Inserts a "0" before the trailing digits of name (at its end without
// digits).
void WidenNumber(char* name)
{
    size_t start = std::strlen(name);
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9')
        --start;
    std::string s(name);
    s.insert(start, 1, '0');
    std::memcpy(name, s.c_str(), s.size() + 1);
}

} // namespace

CGraficObjwDB* CKyxObjArr::FindObjByName(const char* Name)
{
    StatusBarText(3, GetStr1(kTxtSearching), Name);
    if (mMngrIndex == KNOMNGR)
        return FindLocalID(Name);
    for (int32_t n = 1; n <= mCount; ++n) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(GetObj(n));
        if (!obj || obj->IsDeleted())
            continue;
        char name[256];
        obj->GetName(name);
        TrimBlanks(name);
        if (strcasecmp(name, Name) == 0)
            return obj;
    }
    return nullptr;
}

int CKyxObjArr::MakeUniqueName(char* Name)
{
    CFldRef* ref = mFldMap ? &(*mFldMap)[CFldMap::kKnoName] : nullptr;
    if (!ref || !mDB || mDB->CheckFldRef(*ref) <= 0)
        return -1;
    const int width = mDB->FldLen(ref->FldNo(), 0);
    do {
        while (IncrementNumberSuffix(Name, nullptr, width, 1) != 0) {
            MessageDlog(GetStr1(kTxtNameTooLong), Name);
            if (int(std::strlen(Name)) + 1 > width || !*Name)
                return -1;
            WidenNumber(Name);
        }
    } while (FindObjByName(Name));
    StatusBarDefault();
    return 0;
}
