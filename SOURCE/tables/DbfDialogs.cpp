// Messages of the engine, handed to the interface thread when they arise
// on a worker thread.
#include "SOURCE/tables/DbfDialogs.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/SystemReports.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/base/UserMessages.h"
#include "platform/kit/App.h"

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Runs `show` now on the interface thread (or where no GUI thread runs),
// else hands it to the GUI thread; the worker goes on at once.
void OnInterfaceThread(const std::string& text, std::function<void()> show)
{
    if (IsApplThread() || !kit::IsAppRunning() || kit::IsGuiThread()) {
        show();
        return;
    }
    TraceMsg(0, "DBF message handed to the interface thread: \"%s\"\n", text.c_str());
    kit::PostToGuiThread(std::move(show));
}

} // namespace

void DbfShowMessage(const std::string& text)
{
    OnInterfaceThread(text, [text] { BaseMessage("%s", text.c_str()); });
}

void DbfShowMessageLastError(const std::string& text)
{
    if (IsApplThread() || !kit::IsAppRunning() || kit::IsGuiThread()) {
        MessageDlogLastError("%s", text.c_str());
        return;
    }
    // The error belongs to this thread: take its text before handing over.
    char error[256];
    GetLastErrorText(error, sizeof error);
    DbfShowMessage(error[0] ? text + " (" + error + ")" : text);
}

std::string DbfFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buf(size_t(n > 0 ? n : 0) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    va_end(args);
    return std::string(buf.data());
}
