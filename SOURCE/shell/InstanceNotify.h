// The messages between the running instances of the program of one user
// (and from other programs of that user): open a network, come to the
// front, run a command line, quit, the changes of the configuration, the
// catalogue tables and the object definitions, the question whether one of
// them holds a network, the close and start-up queries; starting further
// instances of the program; and the task-window title of this instance.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Instance message numbers.
inline constexpr int DDE_COMMAND_OPEN = 1001;
inline constexpr int DDE_COMMAND_SHOW = 1002;
inline constexpr int DDE_COMMAND_LINE = 1003;
inline constexpr int DDE_COMMAND_QUIT = 1004;
inline constexpr int INSTANCE_BIBS_CHANGED = 1101;
inline constexpr int INSTANCE_OBJDEFS_CHANGED = 1102;
inline constexpr int INSTANCE_INI_CHANGED = 1103;
inline constexpr int INSTANCE_SHOW_IF_OPEN = 1104;
inline constexpr int INSTANCE_CONFIRM_SHOW = 1105;
inline constexpr int INSTANCE_CLOSE_QUERY = 1106;
inline constexpr int INSTANCE_NOTIFY_FILEOPEN = 1107;
inline constexpr int INSTANCE_BOOT_QUERY = 1108;

// Set by 1105 while IsOpenInOtherInstance asks.
extern int gOpenElsewhere;
// The count (to all) or the answer (to one) of the last send.
extern int gInstanceAnswers;

// Starts listening for the other instances' messages on this user's
// private channel. The start-up query (1108) and the close query (1106)
// are answered at once; every other message is handled on the interface
// thread with the kit's next round of events, or while this instance waits
// for an answer of its own. 0, or -1 after a trace line (this instance is
// then not reachable).
int StartInstanceChannel();
void StopInstanceChannel();
// Handles the messages received so far (interface thread only).
void ServeInstanceMessages();

// Sends message `number` with `text` (may be null) to all other instances
// (toAll 1) or the first that answers: the number of non-zero answers, or
// that one answer. A text over 1024 bytes is sent to nobody: 0. Messages
// reaching this instance meanwhile are served.
int SendDDEMessage(int toAll, int number, const char* text);
// The number of instances still in their own start-up (they decline this
// start).
int CheckRunningInstance();
// 0 at once in batch mode; otherwise asks all other instances (1104 with
// the network's path): 1 when one of them holds the network and came to
// the front (it confirms with 1105).
int IsOpenInOtherInstance(const char* name, const std::filesystem::path& dir);
// 1 when no other instance answered the close query (1106).
int IsLastInstance();
// Tells all other instances of a change: 1103 with this instance's
// configuration file, 1101 and 1102 with the configuration directory.
void NotifyInstances(int number);
// Tells all other instances that this one opened the network (1107),
// unless it runs without user configuration.
void NotifyFileOpen(const char* name, const std::filesystem::path& dir);
// Asks (text 2414) and on yes tells all instances to quit and ends this one.
void QuitAllInstances();

// The receiver of one message: `answer` is 1 unless the message says
// otherwise; a message arriving while another is handled is not handled
// and leaves `answer` as it was. Always 0.
int HandleCopyData(int number, const char* text, int& answer);

// The arguments of a new instance for a network, after the program:
// "/N=<directory/name>" as one argument whatever it holds and, for
// read-only, "/ReadOnly".
std::vector<std::string> NewInstanceArguments(const char* name, const std::filesystem::path& dir, int readOnly);
// Starts a new instance of this program for the network: 0, or -1 after
// a message.
int StartInstanceForNet(const char* name, const std::filesystem::path& dir, int readOnly);
// The program a new instance runs: this program's own file unless another
// is set here (the tests set a stand-in; an empty path goes back to this
// program).
void SetInstanceProgram(const std::filesystem::path& program);
// The arguments of a new instance of the program, each one word: the
// switches of this run that it keeps, `extra`, the trace level, the
// working directory and no start dialogs.
std::vector<std::string> RestartArguments(const std::vector<std::string>& extra, const std::filesystem::path& workDir);
// The one-string command line of a program and its arguments that splits
// back into exactly these arguments (os::SplitCommandLine).
std::string RestartCommandLine(const std::vector<std::string>& argv);
// Writes the configuration file and starts a new instance of the program in
// the directory above the program directory, without waiting. 0, or -1
// (with a message) when it could not be started.
int RestartProgram(const std::vector<std::string>& extra = {});

// The task window's title: "<program> <version>", with the open network's
// name in front; see SetTaskWinTitleText.
void SetTaskWinTitle();
