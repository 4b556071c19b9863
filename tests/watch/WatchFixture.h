// A watch-folder test world: the German texts, a scratch directory with a
// watched folder, an output folder and the archive base, the list object
// gZLXWatchFolder, and fake calls for the open network, import/export, the
// calculation and the clock, each recording what it was asked.
#pragma once

#include "SOURCE/watch/WatchFolder.h"
#include "SOURCE/watch/WatchSettings.h"
#include "platform/kit/Window.h"
#include "platform/os/CodePage.h"
#include "tests/base/BaseFixture.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace watchtest {

struct ImexCall {
    int defIndex;
    int import;
    int keep;
    std::string fileDir;
    std::string fileName;
    int fromWatchFolder;
};

struct FakeWorld {
    int online = 0;
    int netOpen = 1;
    std::filesystem::path netDir;
    std::string netName = "NETZ";
    std::deque<int> importAnswers; // empty: 0
    std::deque<int> exportAnswers; // empty: 0
    std::vector<ImexCall> imex;
    std::vector<int> calcKinds;
    int calcs = 0;
    int calcFailed = 0;
    int archiveAnswer = 0;
    int archivePrepared = 0; // result-archive tables prepared
    std::vector<std::string> archives;
    std::string archPath;
    int archTableRecords = 1;
    std::vector<std::string> copies; // "src -> dst" as paths
    std::vector<std::string> moves;  // moved aside
    int failCopyTo = 0;              // non-zero: copies onto the open network's name fail
    std::vector<std::string> opened;
    // Runs when a network is copied onto the open network's name.
    std::function<void()> onCopyToOpen;
    int resets = 0;
    int checkNetAnswer = 0;
    std::vector<std::string> logEvents;
    std::vector<std::string> statusBar;
    std::vector<std::string> calcLog;
    // The calculation log's preparations, entries, spares and the
    // calculations, in order ("prepare", "entry", "spare", "calc"), and
    // its spare switch, which a calculation's own clearing takes back.
    std::vector<std::string> calcLogSteps;
    int calcLogSpared = 0;
    int calcLogPurges = 0;
    int eventPurges = 0;
    int newDay = 0;
    int modalOpen = 0;
    int64_t now = 1000000;
    // The open network's parameter table (element type 12), when a test
    // gives one.
    std::filesystem::path genParTable;
    int sleeps = 0;
    // The state of the open network's files (empty: unknown).
    std::string netStamp = "NETZ as opened";
};

FakeWorld& World();

// A UTF-8 text of a test in the program's code page.
inline std::string Cp(const std::string& Utf8)
{
    return os::Utf8ToCp1252(Utf8);
}
// Text holds Utf8Part (in the program's code page).
inline bool Has(const std::string& Text, const std::string& Utf8Part)
{
    return Text.find(Cp(Utf8Part)) != std::string::npos;
}

// A press on control Id of the dialog Win, as the kit's event brings it.
inline void Click(WINDOW Win, int Id)
{
    EVENT ev{};
    ev.type = E_CONTROL;
    ev.v.ctl.id = short(Id);
    xvt_win_dispatch_event(Win, &ev);
}

class WatchTest : public zlxtest::BaseFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends an entry with a watched directory below the scratch directory.
    WatchFolder& AddEntry(const char* Name, int JobKind);
    std::filesystem::path WatchDir() const { return mScratch.path() / "in"; }
    std::filesystem::path OutDir() const { return mScratch.path() / "out"; }
    std::filesystem::path BaseDir() const { return mScratch.path() / "base"; }
    // Writes an arrived file and lets one tick see it unchanged, so that
    // the next tick takes it.
    std::filesystem::path Arrive(const std::string& Name, const std::string& Bytes = "data");
    // The watch folder was looked at and has stayed as it is long enough:
    // the next look finds it complete.
    void SettleWatchDir();
    // The trace written since the last call: the messages shown and the
    // questions asked are all traced.
    std::string Shown();
    size_t mShownAt = 0;

    // The texts come first: the list takes its title from them when it is
    // built.
    struct GermanTexts {
        GermanTexts()
        {
            gResourceLib = &zlxtest::GermanBundle();
            gLanguage = 0;
        }
    } mTexts;
    CZLXWatchFolder mList;
    WatchServices mSaved;
};

} // namespace watchtest
