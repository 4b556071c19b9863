// The typed protocol files: 23 numbered log types, each with a fixed file
// name in the temporary directory, captions from the language library and
// flags, and the operations on their files by type: test, move aside to
// "Old-<name>", delete, show, and the entries of the log menu.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

struct MenuItemDef;
class CLogFile;

inline constexpr int NULL_LOG = 0;
inline constexpr int MAXLOGTYPES = 24;

// Log type flags.
inline constexpr int LOGTYPE_ERRORLOG = 1;   // shown in the error kind of result window
inline constexpr int LOGTYPE_SEPARATOR = 2;  // the log menu shows a separator after it
inline constexpr int LOGTYPE_LISTERRORS = 4; // listed among the existing error logs

// Fixed command number of the calculation log's menu entry.
inline constexpr int LOGTYPE_CALC_COMMAND = 20011;

class LogTypeDef {
public:
    void Init(const char* fileName, int opTextId, int captionTextId, int titleTextId, int flags);
    // A log type outside the numbered ones (no menu entry, no texts): the
    // file name in the temporary directory and the caption as given.
    void InitOwn(const char* fileName, const char* caption);

    const char* FileName() const { return mFileName; }
    const char* Caption() const { return mCaption; }
    int Flags() const { return mFlags; }
    // The path of the file in the temporary directory.
    char* Path(char* out, size_t size) const;
    int Exists() const;
    // 1 when the file can be opened for appending.
    int CanBeOpened() const;
    // Moves the file to "Old-<name>" (replacing that one): 1, or 0 when
    // there is no file.
    int RotateLogTypeFile() const;
    void DeleteLogTypeFile() const;
    const char* Title() const;
    // The operation's name without "~" and "..."; "?" when there is none.
    const char* OperationName(char* buffer, size_t size) const;
    int TitleTextId() const { return mTitleTextId; }

private:
    char mFileName[33] = {};
    char mCaption[129] = {};
    int mCaptionTextId = 0;
    int mTitleTextId = 0;
    int mOpTextId = 0;
    int mFlags = 0;
};

// Entries 1 .. 23; 0 and 24 stay empty.
extern std::array<std::unique_ptr<LogTypeDef>, MAXLOGTYPES + 1> gLogTypes;

void InitLogTypes();
void FreeLogTypes();

// The path of a file in the temporary directory.
char* TempFilePath(const char* fileName, char* out, size_t size);

// Moves all 23 files aside and deletes "VerBraEr.log"; skipped once after
// RotateLogFilesNow.
void RotateAllLogFiles();
void RotateLogFilesNow();

// Menu action: shows the file of log type `type` in a result text window.
void ShowLogType(int type);
// Menu state: 1 (disabled) when the file does not exist or, for all types
// but 7, no network is open.
int LogTypeMenuDisabled(int type);
// Fills `items` (room for 23 entries, 15 separators and the end marker)
// with the log menu. Gives the number of records written before the end.
inline constexpr int LOG_MENU_ITEMS = 23 + 15 + 1;
int BuildLogMenuEntries(MenuItemDef* items);
// Writes the list of existing error logs into the protocol (kind 0x80000).
void ListErrorLogs(CLogFile* log);
