// What the import and export tests share: the rule that turns a test or
// configuration name into a file or network name, the lookup of a named
// import/export configuration, the record of one import test and the two
// workers that answer dialogs which the queued events cannot reach (the
// field definitions of a text table and the data-source selection of the
// ODBC driver). The workers press their keys on the GUI thread, at their
// delays on the program's clock, into the program's own window with the
// focus.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Option bits of an import test.
inline constexpr int IMEXTEST_MULTIFILE = 1;
inline constexpr int IMEXTEST_OPEN_NET = 2;
inline constexpr int IMEXTEST_NO_CONF = 4;
inline constexpr int IMEXTEST_ODBC = 8;
inline constexpr int IMEXTEST_EDIT_CONF = 0x20;
inline constexpr int IMEXTEST_SHOW_TEXTDEF = 0x40;

// The events the import and export tests queue for the dialogs of their
// next command: a key or a text, an access letter, and Down once per line
// to move a list's selection from its first line.
namespace imextest {
void Queue(int type, const std::string& text);
void Queue(int type);
void QueueAlt(char letter);
void QueueDowns(int lines);
} // namespace imextest

// Cuts the name to 30 characters and makes "*", "\", "/", ",", ";" and
// blanks "_", in place; gives the name.
std::string& MakeTestFileName(std::string& name);

// The line of the named configuration in the sorted display of the
// configuration list. -1 when the list does not hold it: the automatic
// answers are switched off and the message is shown, so that the user can
// finish the dialogs by hand.
int FindImexConfLine(const char* name);

class CStructArrDlg;
// Puts a configuration record into the import/export list in place of
// every configuration of its name: the new entry's table list, or null
// when the list takes no more entries or the entry gets no table list.
CStructArrDlg* ReplaceImexConf(const char* name, const std::vector<unsigned char>& rec);
// Appends an initialised table to a configuration's table list: its
// index, or -1 when the list takes no more.
int AppendImexConfTable(CStructArrDlg& tables);

// One import test.
class CImexTestCase {
public:
    // The configuration name, the medium letter, the expected element
    // count, the option bits, the data directory below IMEX_DATA and up to
    // three data files (the second and third may be null).
    CImexTestCase(const char* name, const char* medium, int expected, int flags, const char* dataDir,
                  const char* file1, const char* file2 = nullptr, const char* file3 = nullptr);

    std::filesystem::path mDir;
    int mConfLine = -1;
    std::string mName;
    int mExpected = 0;
    int mFlags = 0;
    std::string mMedium;
    std::vector<std::string> mFiles;
};

// While not 0 the field-definition worker waits before its first key.
// Written by the GUI thread, polled by the worker.
extern std::atomic<int> sgTextDefThreadWait;

// One step of a worker: wait, then press a key (with Alt or Ctrl held),
// type a text (a file path, each character as KeysOfPathChar types it),
// or only write a trace line.
struct ImexKeyStep {
    enum class Kind { Key, Text, Trace };
    long WaitMs = 0;
    Kind What = Kind::Key;
    int Key = 0;
    int Modifier = 0; // 0, or the virtual key held around Key
    std::string Text;
    bool operator==(const ImexKeyStep&) const = default;
};

// The steps of the field-definition worker after its wait, and those of
// the ODBC worker with the database path.
std::vector<ImexKeyStep> TextDefOptionsSteps();
std::vector<ImexKeyStep> OdbcTypistSteps(const std::string& path);

// One job of a worker's steps on the program's clock: at At ms after the
// worker's start.
struct ImexTimedJob {
    long At = 0;
    std::function<void()> Job;
};
// The steps as jobs for the GUI thread: a key press, the keys of one typed
// character (80 ms apart) or a trace line each.
std::vector<ImexTimedJob> ScheduleImexKeySteps(const std::vector<ImexKeyStep>& steps);

// A worker that presses its keys on the GUI thread at their delays on the
// program's clock, which the waits of the tests and of a dialog waiting for
// an answer move on. It ends after its last key or when it is dropped, and
// then presses nothing more.
class ImexKeyWorker;
struct ImexKeyWorkerEnd {
    void operator()(ImexKeyWorker* worker) const;
};
using ImexKeyWorkerPtr = std::unique_ptr<ImexKeyWorker, ImexKeyWorkerEnd>;

// The field-definition worker, held while sgTextDefThreadWait is set
// (looked at every 100 ms), and the ODBC worker with the database path.
ImexKeyWorkerPtr StartTextDefOptionsThread();
ImexKeyWorkerPtr StartODBCTypist(const std::string& path);
// Whether the worker has pressed all its keys.
bool ImexKeyWorkerDone(const ImexKeyWorker& worker);
