// The import and export tests' names, configuration lookup, test records
// and dialog workers.
#include "SOURCE/autotest/ImexTestHelpers.h"

#include "SOURCE/autotest/AutoTest.h"
#include "SOURCE/autotest/TestStatus.h"
#include "SOURCE/autotest/TestInput.h"
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/imex/ImexConfList.h"
#include "platform/kit/App.h"
#include "platform/kit/Inject.h"
#include "platform/kit/KitConst.h"
#include "platform/kit/Timer.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <memory>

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

CStructArrDlg* ReplaceImexConf(const char* name, const std::vector<unsigned char>& rec)
{
    for (int old = gIMEXConfList->Find(name, -1); old != -1; old = gIMEXConfList->Find(name, -1))
        gIMEXConfList->DeleteEntry(old);
    if (gIMEXConfList->AppendData(rec.data(), 1) != 0)
        return nullptr;
    const int at = gIMEXConfList->Count() - 1;
    if (gIMEXConfList->CStructArrDlg::InitEntry(at, nullptr) != 0)
        return nullptr;
    return gIMEXConfList->StructArr(at);
}

int AppendImexConfTable(CStructArrDlg& tables)
{
    if (tables.AppendData(nullptr, 1) != 0)
        return -1;
    const int no = tables.Count() - 1;
    return tables.InitEntry(no, nullptr) == 0 ? no : -1;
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
    // A run of the driver names its test directory, which may lie
    // elsewhere than AUTO_TEST below the working directory.
    std::filesystem::path autoTest = gAutoTest != nullptr ? gAutoTest->TestDir : std::filesystem::path();
    std::filesystem::path data;
    std::filesystem::path dir;
    if ((autoTest.empty() && MakeSubDir(gApplSetup.ZOLVEXDir, "AUTO_TEST", &autoTest, 1, 0) != 0) ||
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

std::vector<ImexTimedJob> ScheduleImexKeySteps(const std::vector<ImexKeyStep>& steps)
{
    std::vector<ImexTimedJob> jobs;
    long at = 0;
    for (const ImexKeyStep& step : steps) {
        at += step.WaitMs;
        switch (step.What) {
        case ImexKeyStep::Kind::Trace:
            jobs.push_back({at, [text = step.Text] { TraceMsg(1, "%s", text.c_str()); }});
            break;
        case ImexKeyStep::Kind::Key:
            jobs.push_back({at, [key = step.Key, modifier = step.Modifier] { PressWithModifier(key, modifier); }});
            break;
        case ImexKeyStep::Kind::Text:
            for (char ch : step.Text) {
                jobs.push_back({at, [ch] {
                                    for (const TestKeyStep& k : KeysOfPathChar(ch))
                                        KeybdEvent(k.Key, k.Up);
                                }});
                at += kTypedCharMs;
            }
            break;
        }
    }
    return jobs;
}

// A timer of the task window wakes the worker at the next job's time (or
// every 100 ms while it is held); an event watcher takes the timer's ticks.
class ImexKeyWorker {
public:
    ImexKeyWorker(std::vector<ImexTimedJob> jobs, const std::atomic<int>* hold) : mJobs(std::move(jobs)), mHold(hold)
    {
    }
    void Start()
    {
        mWatcher = kit::AddEventWatcher([this](WINDOW, const EVENT& ev) {
            if (ev.type == E_TIMER && ev.v.timer.id == mTimer)
                OnTick();
        });
        if (mHold == nullptr || mHold->load() == 0)
            mStart = kit::ClockNow();
        Arm();
    }
    void Stop()
    {
        if (mTimer != 0)
            xvt_timer_destroy(mTimer);
        mTimer = 0;
        if (mWatcher != 0)
            kit::RemoveEventWatcher(mWatcher);
        mWatcher = 0;
    }
    bool Done() const { return mWatcher == 0; }

private:
    void Arm()
    {
        if (mTimer != 0)
            xvt_timer_destroy(mTimer);
        mTimer = 0;
        if (mNext >= mJobs.size()) {
            Stop();
            return;
        }
        const long wait = mStart < 0 ? kHoldPollMs
                                     : std::max(1L, long(mStart + mJobs[mNext].At - kit::ClockNow()));
        const auto task = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
        mTimer = xvt_timer_create(task, wait);
        if (mTimer == XVT_TIMER_ERROR) {
            mTimer = 0;
            Stop();
        }
    }
    void OnTick()
    {
        if (mStart < 0 && mHold->load() == 0)
            mStart = kit::ClockNow();
        while (mStart >= 0 && mNext < mJobs.size() && mStart + mJobs[mNext].At <= kit::ClockNow())
            mJobs[mNext++].Job();
        Arm();
    }

    static constexpr long kHoldPollMs = 100;

    std::vector<ImexTimedJob> mJobs;
    const std::atomic<int>* mHold;
    size_t mNext = 0;
    long long mStart = -1;
    long mTimer = 0;
    int mWatcher = 0;
};

void ImexKeyWorkerEnd::operator()(ImexKeyWorker* worker) const
{
    if (worker != nullptr)
        worker->Stop();
    delete worker;
}

namespace {

ImexKeyWorkerPtr StartWorker(std::vector<ImexTimedJob> jobs, const std::atomic<int>* hold)
{
    ImexKeyWorkerPtr worker(new ImexKeyWorker(std::move(jobs), hold));
    worker->Start();
    return worker;
}

} // namespace

ImexKeyWorkerPtr StartTextDefOptionsThread()
{
    return StartWorker(ScheduleImexKeySteps(TextDefOptionsSteps()), &sgTextDefThreadWait);
}

ImexKeyWorkerPtr StartODBCTypist(const std::string& path)
{
    return StartWorker(ScheduleImexKeySteps(OdbcTypistSteps(path)), nullptr);
}

bool ImexKeyWorkerDone(const ImexKeyWorker& worker) { return worker.Done(); }

namespace imextest {

void Queue(int type, const std::string& text) { gAutoTest->EventList->Add(CDlgEvent(type, text)); }
void Queue(int type) { gAutoTest->EventList->Add(CDlgEvent(type, 0)); }
void QueueAlt(char letter) { gAutoTest->EventList->Add(CDlgEvent(TYPE_ALT_CHAR, letter)); }
void QueueDowns(int lines)
{
    for (int i = 0; i < lines; ++i)
        Queue(TYPE_DOWN);
}

} // namespace imextest
