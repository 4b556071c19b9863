// Appending records to a network's log table.
#include "SOURCE/netfiles/NetLog.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/FileOps.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/editor/EdiNotify.h"
#include "SOURCE/netfiles/NetFileOps.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/shell/ApplGlobals.h"
#include "SOURCE/tables/Dbf.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr uint16_t kLogType = 15;
// Field numbers of the log record.
constexpr int kFldText = 1;
constexpr int kFldNetName = 3;
constexpr int kFldDate = 4;
constexpr int kFldTime = 5;
constexpr int kFldUser = 6;
constexpr int kFldName = 7;
constexpr int kFldVersion = 8;
constexpr int kFldComputer = 9;
// Longest text of a record and of the open network's entries.
constexpr size_t kMaxText = 512;
constexpr size_t kMaxCurText = 256;

std::string Format(size_t Size, const char* Fmt, va_list Args)
{
    if (!Fmt)
        return {};
    std::string text(Size, '\0');
    std::vsnprintf(text.data(), Size, Fmt, Args);
    text.resize(std::strlen(text.c_str()));
    return text;
}

// The action's entry name.
std::string ActionName(int Action)
{
    int textNo = 0;
    switch (Action) {
    case 1: textNo = 2317; break;
    case 3: textNo = 2318; break;
    case 4: textNo = 2319; break;
    case 6: textNo = 2320; break;
    default: return {};
    }
    std::string name = GetStr1(textNo);
    name.resize(std::min<size_t>(name.size(), 255));
    return name;
}

void TimeText(char* Out, size_t Size)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(Out, Size, "%H:%M:%S", &local);
}

// Puts every field of the new record; the texts are stored as given.
void FillRecord(dfile& Log, const char* NetName, const char* Name, const std::string& Text)
{
    for (uint32_t i = 0; i <= Log.num_flds; ++i)
        dbputfld(&Log, 0, int(i), "");
    if (!Text.empty())
        dbputfld(&Log, 0, kFldText, Text.c_str());
    char date[16];
    char time[16];
    TimeText(time, sizeof time);
    char user[256];
    char computer[256];
    GetUserAndComputerName(user, computer);
    const int n = int(Log.num_flds);
    if (n >= kFldNetName)
        dbputfld(&Log, 0, kFldNetName, NetName ? NetName : "");
    if (n >= kFldDate)
        dbputfld(&Log, 0, kFldDate, dbfdatestr(dbftoday(), date));
    if (n >= kFldTime)
        dbputfld(&Log, 0, kFldTime, time);
    if (n >= kFldUser)
        dbputfld(&Log, 0, kFldUser, gApplSetup.CurrentUserName);
    if (n >= kFldName && Name)
        dbputfld(&Log, 0, kFldName, Name);
    if (n >= kFldVersion)
        dbputfld(&Log, 0, kFldVersion, gVersionText);
    if (n >= kFldComputer)
        dbputfld(&Log, 0, kFldComputer, computer);
}

// Appends the record with a text that is not formatted again.
int AppendRecord(const char* NetName, const std::filesystem::path& Dir, const char* Name, const std::string& Text)
{
    const std::filesystem::path path = NetFileName(kLogType, NetName, Dir);
    if (path.empty())
        return -1;
    // A table the editor holds open is released first; the second check
    // reports a missing or locked table; no table is made here.
    if (!CanWriteFile(path.c_str(), 1))
        ReleaseDbfOfMngr(kLogType);
    if (!CanWriteFile(path.c_str(), 0))
        return -1;
    dfile log;
    if (!dbfopen(&log, path.c_str(), path.c_str())) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    int r = dbfseek(&log, log.num_recs);
    if (r == 0) {
        FillRecord(log, NetName, Name, Text);
        r = dbfwrec(&log);
    }
    if (dbfclose(&log) != 0 || r != 0) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    return 0;
}

bool OpenNetwork()
{
    return gNetzMngr && gNetzMngr->mIsOpen;
}

} // namespace

int WriteNetLog(const char* NetName, const std::filesystem::path& Dir, const char* Name, const char* Fmt, ...)
{
    va_list args;
    va_start(args, Fmt);
    const std::string text = Format(kMaxText, Fmt, args);
    va_end(args);
    return AppendRecord(NetName, Dir, Name, text);
}

int WriteNetLogEvent(const char* NetName, const std::filesystem::path& Dir, int Action, const char* Fmt, ...)
{
    va_list args;
    va_start(args, Fmt);
    const std::string text = Format(kMaxText, Fmt, args);
    va_end(args);
    const std::string name = ActionName(Action);
    return AppendRecord(NetName, Dir, name.c_str(), text);
}

int WriteNetLogAction(const char* NetName, const std::filesystem::path& Dir, int Action)
{
    return AppendRecord(NetName, Dir, ActionName(Action).c_str(), {});
}

int WriteCurNetLog(const char* Name, const char* Fmt, ...)
{
    if (!OpenNetwork())
        return -1;
    va_list args;
    va_start(args, Fmt);
    const std::string text = Format(kMaxCurText, Fmt, args);
    va_end(args);
    return AppendRecord(gNetzMngr->NetName(), gNetzMngr->NetDir(), Name, text);
}

int WriteToolLog(int TextId, const char* Fmt, ...)
{
    if (!OpenNetwork())
        return -1;
    std::string label = GetStr1(TextId);
    label.resize(std::min<size_t>(label.size(), kMaxCurText - 1));
    for (size_t p; (p = label.find("...")) != std::string::npos;)
        label.erase(p, 3);
    std::erase(label, '~');
    if (Fmt) {
        va_list args;
        va_start(args, Fmt);
        label += ": " + Format(kMaxCurText, Fmt, args);
        va_end(args);
    }
    label.resize(std::min<size_t>(label.size(), kMaxCurText - 1));
    // A network without log table keeps no tool records: the tool runs on
    // without a message in the middle of its work.
    const std::filesystem::path path = NetFileName(kLogType, gNetzMngr->NetName(), gNetzMngr->NetDir());
    std::error_code error;
    if (!path.empty() && !std::filesystem::exists(path, error)) {
        TraceMsg(0, "WriteToolLog: %s has no log table, the record \"%s\" is not kept\n", gNetzMngr->NetName(),
                 label.c_str());
        return -1;
    }
    return AppendRecord(gNetzMngr->NetName(), gNetzMngr->NetDir(), "TOOL", label);
}
