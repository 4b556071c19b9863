// A result set received from the dynamic simulation: the files that make
// it complete, the tables whose files it replaces, its message file and the
// worker jobs that read its result rows and messages into the network's
// tables, each through a private table object over the table's file.
#pragma once

#include "SOURCE/base/ZOLVEXThread.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CDbObj;
class CVirtualDb;
class CProjectMap;

// The message file of a set.
inline constexpr const char* kVOSKMessagesFile = "VOSK_MESSAGES.TXT";
// A message line holds at most this many bytes; the rest of a longer line
// is passed over.
inline constexpr size_t kMaxMessageLine = 32768;
// The calculation log table that takes the messages.
inline constexpr uint16_t kBerLogType = 68;

// A table whose file a set replaces: its element type and the name that
// follows the set's prefix.
struct ReplacedTable {
    uint16_t Typ;
    const char* Name;
};
// Events (47) "EVT", result fields (70) "RPN", the project list (13) "LAY".
std::span<const ReplacedTable> ReplacedTables();

// The columns of the calculation log table that the eight fields of a
// message line fill, in their order.
inline constexpr std::array<const char*, 8> kMessageColumns = {"TIMEMESZ", "TIMEMEZ", "TIMEUTC", "TEXT",
                                                               "CLASS",    "CLIENTID", "SOURCE", "TARGET"};

// Reads the next line of f without its end of line into line, keeping at
// most maxLen bytes; *cut tells whether bytes were passed over. false at
// the end of the file (with nothing read) or on a read error.
bool ReadMessageLine(std::FILE* f, std::string& line, size_t maxLen, bool* cut);
// The eight ';'-separated fields of a message line; missing ones are empty.
std::array<std::string, 8> SplitMessageLine(std::string_view line);
// Appends one record to db holding the fields of the line: the three time
// texts normalised, the object named by CLIENTID with its type and number
// completed when it is found. Columns the table lacks stay out. 0, -5 when
// the record cannot be appended, -6 when it cannot be written.
int AppendMessageRecord(CDbObj& db, std::string_view line);
// Appends every line of the message file at path to db: the number of
// records, or a negative error of AppendMessageRecord; -1 when the file
// does not open.
int ReadMessageFile(const std::filesystem::path& path, CDbObj& db);

// 1 when the table at replacement can stand for the one at current: it
// opens as a table, and it has every column of current with the same type,
// width and decimals and no other column. A missing current file only asks
// that the replacement opens.
int ReplacementFits(const std::filesystem::path& current, const std::filesystem::path& replacement);
// Puts the received table in place of the network's file at target: the
// structure checked first, the copy made beside the target and opened as a
// table, and only then renamed over it, so that the old file stays when
// anything fails. 0, or -3 (the reason traced and logged).
int ReplaceTableFile(const std::filesystem::path& received, const std::filesystem::path& target);
// Gives every project of now the active bit of the project with the same
// ID in before (projects unknown before keep theirs).
void KeepProjectActiveBits(const CProjectMap& before, CProjectMap& now);

// The outcome of the reader jobs of the set being read: 0, or the first
// error a job met (its files are then kept in the folder). Reset when a
// set starts; jobs note their failures from the pool's threads.
void ResetReceivedSetResult();
void NoteReceivedSetFailure(int result);
int ReceivedSetResult();

// A job of the result-writer pool over the table of one element type: a
// private table object copied from the manager's open table (sharing its
// field caches, with a handle of its own on the same file), through which
// the job writes while the interface thread leaves its own object alone
// until it re-opens the file in the merge. The copy is made on the thread
// that queues the job, from the manager's table and for each worker from
// the job it is cloned from.
class CNetworkDBCloneThread : public CZOLVEXThread {
public:
    CNetworkDBCloneThread(uint16_t mngr, int copyFlag);
    CNetworkDBCloneThread(const CNetworkDBCloneThread& other);
    ~CNetworkDBCloneThread() override;

    std::string ClassName() const override { return "CNetworkDBCloneThread"; }
    const char* StatusText() const override { return mName.c_str(); }
    int CanRun() override;
    int WorkCount() override;

    CVirtualDb* DB() const { return mDB.get(); }
    int Result() const { return mResult; }

protected:
    // The private table as a copy of from (none when from has no file).
    void CopyPrivateTable(CVirtualDb* from);

    uint16_t mMngr;
    int mCopyFlag;
    std::string mTablePath;
    std::string mName;
    std::unique_ptr<CVirtualDb> mDB;
    int mResult = 0;
};

// Reads the received rows of archive type t (folder / prefix + stem +
// ".dbf") into the records of the owner type's objects and the type's
// result table, then deletes the file.
class CVOSKResultReaderThread : public CNetworkDBCloneThread {
public:
    CVOSKResultReaderThread(uint16_t t, const std::filesystem::path& folder, const std::string& prefix);
    CVOSKResultReaderThread(const CVOSKResultReaderThread& other) = default;

    std::string ClassName() const override { return "CVOSKResultReaderThread"; }
    CZOLVEXThread* Clone() const override { return new CVOSKResultReaderThread(*this); }
    int CanRun() override { return 1; }
    void Run() override;

private:
    // Applies the received rows through the private table: 0, or -4 when
    // the private table or the received file does not open, or the error
    // of the row copy or of a write.
    int ApplyReceivedRows();

    uint16_t mType;
    std::filesystem::path mPath;
    std::string mResultPath;
    std::vector<char> mFlagged;
};

// Reads the message file of a set into the calculation log table, then
// deletes it.
class CVOSKMessageReaderThread : public CNetworkDBCloneThread {
public:
    explicit CVOSKMessageReaderThread(const std::filesystem::path& folder);
    CVOSKMessageReaderThread(const CVOSKMessageReaderThread& other) = default;

    std::string ClassName() const override { return "CVOSKMessageReaderThread"; }
    CZOLVEXThread* Clone() const override { return new CVOSKMessageReaderThread(*this); }
    int CanRun() override { return 1; }
    void Run() override;

private:
    std::filesystem::path mPath;
};

// The objects of ownerType flagged in its SWMMPRINT column (a text that is
// not blank and begins neither with 'N' nor '0'), by object number.
std::vector<char> FlaggedObjects(uint16_t ownerType);
