// The import and export tests' names, configuration lookup, test records
// and dialog workers.
#include "SOURCE/autotest/ImexTestHelpers.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexConfList.h"
#include "platform/kit/App.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

using namespace autotest;

namespace {

constexpr size_t kTestNameMax = 30;
constexpr int kTxtUnknownConf = 2558;
constexpr long kTypedCharMs = 80;

ImexKeyStep Key(long waitMs, int key, int modifier = 0)
{
    return {waitMs, ImexKeyStep::Kind::Key, key, modifier, {}};
}
ImexKeyStep Trace(long waitMs, std::string text)
{
    return {waitMs, ImexKeyStep::Kind::Trace, 0, 0, std::move(text)};
}

void PressWithModifier(int key, int modifier)
{
    if (modifier != 0)
        KeybdEvent(modifier, false);
    PressKey(key);
    if (modifier != 0)
        KeybdEvent(modifier, true);
}

void RealSleep(long ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
void PostToGui(std::function<void()> job) { kit::PostToGuiThread(std::move(job)); }

} // namespace

std::atomic<int> sgTextDefThreadWait{0};

std::string& MakeTestFileName(std::string& name)
{
    if (name.size() > kTestNameMax)
        name.resize(kTestNameMax);
    for (char bad : {'*', '\\', '/', ',', ';', ' '})
        std::replace(name.begin(), name.end(), bad, '_');
    return name;
}

int FindImexConfLine(const char* name)
{
    const int line = gIMEXConfList != nullptr ? gIMEXConfList->FindSortedLine(name) : -1;
    if (line >= 0)
        return line;
    // From here on the dialogs are the user's: the message is shown on
    // the screen and no queued answer is played into them.
    gAutoTestRunning = 0;
    gBatchMode = 0;
    MessageDlog(GetStr1(kTxtUnknownConf), name);
    return -1;
}

CImexTestCase::CImexTestCase(const char* name, const char* medium, int expected, int flags, const char* dataDir,
                             const char* file1, const char* file2, const char* file3)
    : mName(name != nullptr ? name : ""), mExpected(expected), mFlags(flags), mMedium(medium != nullptr ? medium : "")
{
    if (!(mFlags & IMEXTEST_NO_CONF)) {
        mConfLine = FindImexConfLine(mName.c_str());
        if (mConfLine == -1)
            return;
    }
    std::filesystem::path autoTest;
    std::filesystem::path data;
    std::filesystem::path dir;
    if (MakeSubDir(gApplSetup.ZOLVEXDir, "AUTO_TEST", &autoTest, 1, 0) != 0 ||
        MakeSubDir(autoTest, "IMEX_DATA", &data, 0, 0) != 0 ||
        MakeSubDir(data, dataDir != nullptr ? dataDir : "", &dir, 0, 0) != 0)
        return;
    mDir = dir;
    for (const char* file : {file1, file2, file3})
        if (file != nullptr)
            mFiles.emplace_back(file);
    if (mFiles.size() > 1)
        mFlags |= IMEXTEST_MULTIFILE;
}

std::vector<ImexKeyStep> TextDefOptionsSteps()
{
    return {Trace(4000, "###### ShowImexTextDefOptionsThread Start\n"),
            Key(0, 'T', VK_MENU),
            Key(1000, VK_RETURN),
            Key(1000, 'F', VK_MENU),
            Key(4000, VK_RETURN),
            Key(8000, VK_RETURN)};
}

std::vector<ImexKeyStep> OdbcTypistSteps(const std::string& path)
{
    return {Trace(8000, "###### ODBCTypist Start\n"),
            Key(0, VK_TAB, VK_CONTROL),
            Key(0, VK_DOWN),
            Key(80, 'M'),
            Key(1000, VK_RETURN),
            Trace(2000, "###### ODBCTypist Type String " + path + "\n"),
            {0, ImexKeyStep::Kind::Text, 0, 0, path},
            Key(1000, VK_RETURN),
            Trace(0, "###### ODBCTypist Thread Terminate\n")};
}

void PlayImexKeySteps(const std::vector<ImexKeyStep>& steps, const std::function<void(long)>& sleep,
                      const std::function<void(std::function<void()>)>& post)
{
    for (const ImexKeyStep& step : steps) {
        if (step.WaitMs > 0)
            sleep(step.WaitMs);
        switch (step.What) {
        case ImexKeyStep::Kind::Trace:
            TraceMsg(1, "%s", step.Text.c_str());
            break;
        case ImexKeyStep::Kind::Key:
            post([key = step.Key, modifier = step.Modifier] { PressWithModifier(key, modifier); });
            break;
        case ImexKeyStep::Kind::Text:
            for (char ch : step.Text) {
                post([ch] {
                    for (const TestKeyStep& k : KeysOfChar(ch))
                        KeybdEvent(k.Key, k.Up);
                });
                sleep(kTypedCharMs);
            }
            break;
        }
    }
}

unsigned long ShowImexTextDefOptionsThread(void*)
{
    while (sgTextDefThreadWait.load() != 0)
        RealSleep(100);
    PlayImexKeySteps(TextDefOptionsSteps(), RealSleep, PostToGui);
    return 0;
}

unsigned long ODBCTypist(void* path)
{
    const std::unique_ptr<std::string> owned(static_cast<std::string*>(path));
    PlayImexKeySteps(OdbcTypistSteps(owned != nullptr ? *owned : std::string()), RealSleep, PostToGui);
    return 0;
}

void StartTextDefOptionsThread()
{
    std::thread(ShowImexTextDefOptionsThread, nullptr).detach();
}

void StartODBCTypist(const std::string& path)
{
    std::thread(ODBCTypist, new std::string(path)).detach();
}
