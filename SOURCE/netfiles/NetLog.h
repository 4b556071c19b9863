// The network log table: one record per event that changes a network as a
// whole or that a tool leaves behind (fields by number: 1 text, 2 empty,
// 3 network name, 4 date, 5 time "HH:MM:SS", 6 user, 7 entry name, 8
// program version and 9 computer name when the table has those fields),
// and the comment dialog shown when a network is closed. The writers give
// 0, or -1 after a message when the table cannot be written; a network
// without log table gets none here.
#pragma once

#include "platform/kit/KitTypes.h"

#include <filesystem>

// Appends a record to the log table of network NetName in Dir. Name (may
// be null) goes into field 7; Format (may be null) and its arguments are
// formatted into at most 511 characters for field 1.
int WriteNetLog(const char* NetName, const std::filesystem::path& Dir, const char* Name, const char* Format, ...)
    __attribute__((format(printf, 4, 5)));
// The same with the name of Action (1 renamed, 3 processed, 4 created, 6
// reorganised; any other leaves field 7 empty). The text is formatted once
// and stored as it comes out, percent signs included.
int WriteNetLogEvent(const char* NetName, const std::filesystem::path& Dir, int Action, const char* Format, ...)
    __attribute__((format(printf, 4, 5)));
// WriteNetLogEvent without text.
int WriteNetLogAction(const char* NetName, const std::filesystem::path& Dir, int Action);
// WriteNetLog for the open network; the text is cut at 255 characters. -1
// without an open network.
int WriteCurNetLog(const char* Name, const char* Format, ...) __attribute__((format(printf, 2, 3)));
// A record of a tool for the open network: the label of text TextId
// without mnemonic marks and ellipses, with Format ": " and the formatted
// arguments, cut at 255 characters, named "TOOL". A network without log
// table gets a trace line instead, and no message: -1.
int WriteToolLog(int TextId, const char* Format, ...) __attribute__((format(printf, 2, 3)));
// The comment dialog on closing: a comment typed with OK is appended to
// the open network's log table; the check box keeps the question on for
// later closings. Nothing in batch mode.
void AskNetLogComment();
// The comment dialog while it is shown, else NULL_WIN (for the dialog's
// driver in tests).
WINDOW NetLogCommentWin();

// Controls of the comment dialog.
inline constexpr int NETLOG_DLG_RES = 522;
inline constexpr int NETLOG_CTL_COMMENT = 3;
inline constexpr int NETLOG_CTL_ASKAGAIN = 4;
inline constexpr int NETLOG_CTL_USER = 5;
