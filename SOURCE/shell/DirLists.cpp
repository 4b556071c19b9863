// Directory and table lists in 256-byte slots with a null-terminated array
// of pointers to them, sorted by CompareListItems.
#include "SOURCE/shell/DirLists.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StatusHooks.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "SOURCE/tables/Dbf.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTxtReadingDir = 1243;
constexpr int kTxtTooManyRecords = 1310;
constexpr int kTxtInvalidDir = 3119;
constexpr long kMaxListRecords = 32767;
constexpr size_t kSlotSize = 256;

using Slot = std::array<char, kSlotSize>;

// The buffers of the one list that exists at a time.
struct ListBuffers {
    std::vector<Slot> slots;
    std::vector<char*> pointers;
};
ListBuffers gList;

int ToLowerByte(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

void AddSlot(const std::string& text)
{
    Slot slot{};
    StrCopyN(slot.data(), text.c_str(), slot.size());
    gList.slots.push_back(slot);
}

// Fills the pointer array in slot order and sorts the first `sortCount`.
void FinishList(size_t sortCount)
{
    gList.pointers.clear();
    for (Slot& slot : gList.slots)
        gList.pointers.push_back(slot.data());
    std::sort(gList.pointers.begin(), gList.pointers.begin() + static_cast<long>(sortCount),
              [](const char* a, const char* b) { return CompareListItems(a, b) < 0; });
    gList.pointers.push_back(nullptr);
}

bool MatchesPattern(const std::string& name, const std::string& pattern)
{
    return pattern.empty() || pattern == "*" || pattern == "*.*" ||
           ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

// A file type names an extension ("DBF", "*.DBF"); empty or "*" is any.
bool MatchesType(const std::string& name, std::string type)
{
    if (type.rfind("*.", 0) == 0)
        type.erase(0, 2);
    if (type.empty() || type == "*")
        return true;
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && ::strcasecmp(name.c_str() + dot + 1, type.c_str()) == 0;
}

// The directory part of `path` made current; its name pattern in `pattern`.
int EnterListDir(const char* path, std::string& pattern)
{
    const std::string text = path ? path : "";
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos) {
        pattern = text;
        return 0;
    }
    pattern = text.substr(slash + 1);
    const std::string dir = slash == 0 ? "/" : text.substr(0, slash);
    TraceMsg(1, "GetDirList build Dir path \"%s\"\n", dir.c_str());
    std::error_code ec;
    fs::current_path(dir, ec);
    if (ec) {
        BaseMessage(GetStr1(kTxtInvalidDir), dir.c_str());
        return -1;
    }
    return 0;
}

} // namespace

int CompareListItems(const char* a, const char* b)
{
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b);
    while (*x && ToLowerByte(*x) == ToLowerByte(*y)) {
        ++x;
        ++y;
    }
    const int result = ToLowerByte(*x) - ToLowerByte(*y);
    if (gTraceLevel > 2)
        TraceMsg(3, "%12s %12s: %2d\n", a, b, result);
    return result;
}

void FreeDirList()
{
    gList = ListBuffers{};
    TraceMsg(1, "Memory for List Freed\n");
}

int GetDirList(char*** out, const char* path, const char* typePattern, const char* namePattern, int withDirs)
{
    BaseStatusBarText(0, "%s", GetStr1(kTxtReadingDir));
    TraceMsg(1, "GetDirList called with \"%s\", \"%s\", \"%s\"\n", path ? path : "", typePattern ? typePattern : "",
             namePattern ? namePattern : "");
    gList = ListBuffers{};
    std::string pattern;
    if (EnterListDir(path, pattern) != 0) {
        BaseStatusBarDefault();
        return -1;
    }
    std::string type;
    if (namePattern && !IsBlankStr(namePattern)) {
        pattern = namePattern;
        type = typePattern ? typePattern : "";
    }
    std::vector<std::string> files;
    std::vector<std::string> dirs;
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeEc;
        if (it->is_directory(typeEc)) {
            if (withDirs)
                dirs.push_back(name);
        } else if (MatchesPattern(name, pattern) && MatchesType(name, type)) {
            files.push_back(name);
        }
    }
    if (ec) {
        AssertFailed("xvt_fsys_list_files", __FILE__, __LINE__);
        BaseStatusBarDefault();
        return -1;
    }
    for (const std::string& name : files)
        AddSlot(name);
    // The parent is listed, the directory itself is not.
    if (withDirs && fs::current_path(ec) != fs::path("/"))
        AddSlot("<..>");
    for (const std::string& name : dirs)
        AddSlot("<" + name + ">");
    const size_t sorted = gList.slots.size();
    TraceMsg(0, "Getting List for Drives\n");
    if (withDirs) {
        std::vector<std::string> drives;
        GetDriveList(drives);
        for (const std::string& drive : drives) {
            AddSlot("[" + drive + "]");
            TraceMsg(2, "%3d: %s\n", static_cast<int>(gList.slots.size() - 1), gList.slots.back().data());
        }
    }
    TraceMsg(1, "Sorting %d\n", static_cast<int>(sorted));
    FinishList(sorted);
    TraceMsg(1, "Sorted  %d\n", static_cast<int>(sorted));
    *out = gList.pointers.data();
    BaseStatusBarDefault();
    return static_cast<int>(gList.slots.size());
}

namespace {

struct DbfCloser {
    dfile& d;
    ~DbfCloser() { (void)dbfclose(&d); }
};

// Field n as text, or empty for 0 and a field the table does not have.
std::string FieldText(dfile& d, int n)
{
    if (n <= 0 || static_cast<uint32_t>(n) > d.num_flds)
        return "";
    std::vector<char> buf(static_cast<size_t>(d.fields[n].fld_len) + 1);
    dbfgetstr(&d, n, buf.data());
    return buf.data();
}

int FieldWidth(dfile& d, int n)
{
    return n > 0 && static_cast<uint32_t>(n) <= d.num_flds ? d.fields[n].fld_len : 0;
}

} // namespace

int GetDbfList(char*** out, const char* file, long firstRec, long lastRec, int firstField, int secondField,
               int thirdField, const char* firstSep, const char* secondSep, int sorted)
{
    gList = ListBuffers{};
    char path[1024];
    if (std::strchr(file, '/'))
        StrCopyN(path, file, sizeof path);
    else
        BuildPathStr(file, gApplSetup.CONFIGDir.c_str(), path, sizeof path);
    dfile d;
    // The engine has reported why the table cannot be opened.
    if (!dbfopen(&d, path, ""))
        return -1;
    DbfCloser closer{d};
    const long count = static_cast<long>(d.num_recs);
    if (count == 0)
        return -1;
    if (count >= kMaxListRecords) {
        BaseMessage(GetStr1(kTxtTooManyRecords), path, count);
        return -1;
    }
    const int width1 = secondField > 0 ? FieldWidth(d, firstField) : 0;
    const int width2 = thirdField > 0 ? FieldWidth(d, secondField) : 0;
    const long last = lastRec < 0 || lastRec >= count ? count - 1 : lastRec;
    const long first = std::clamp(firstRec, 0L, last);
    if (dbfseek(&d, static_cast<uint32_t>(first)) != 0)
        return -1;
    for (long rec = first; rec <= last; ++rec) {
        if (dbfnextr(&d) != 0)
            return -1;
        char line[kSlotSize];
        std::snprintf(line, sizeof line, "%-*s%s%-*s%s%s", width1, FieldText(d, firstField).c_str(),
                      firstSep ? firstSep : "", width2, FieldText(d, secondField).c_str(), secondSep ? secondSep : "",
                      FieldText(d, thirdField).c_str());
        AddSlot(line);
        TraceMsg(2, "%3ld: %s\n", rec, line);
    }
    const size_t lines = gList.slots.size();
    if (sorted)
        TraceMsg(1, "Sorting %ld\n", static_cast<long>(lines));
    FinishList(sorted ? lines : 0);
    if (sorted)
        TraceMsg(1, "Sorted  %ld\n", static_cast<long>(lines));
    *out = gList.pointers.data();
    return static_cast<int>(lines);
}
