// The messages between the running instances of the program of one user:
// telling the others of a change, asking whether one of them holds a
// network, the close query, starting a network in a new instance, and the
// task-window title of this instance.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Instance message numbers.
inline constexpr int INSTANCE_SHOW_IF_OPEN = 1104;
inline constexpr int INSTANCE_CLOSE_QUERY = 1106;
inline constexpr int INSTANCE_NOTIFY_FILEOPEN = 1107;

// Starts listening for the other instances' messages (1104: answers 1 and
// comes to the front when that network is open here; 1106: answers 1;
// 1107: adds the network to the recent files). 0, or -1 after a trace
// line (this instance is then not reachable).
int StartInstanceChannel();
void StopInstanceChannel();

// Sends message MsgNo with Text to every other instance: the number of
// instances reached.
int NotifyOtherInstances(int MsgNo, const char* Text);
// Sends message id with text to one (toAll 0) or all other instances; the
// last answer, 0 when none answered.
int SendDDEMessage(int toAll, int id, const char* text);
// 0 at once in batch mode; otherwise asks all other instances (1104 with
// the network's path) and gives the nonzero answer of the one that holds
// the network, else 0.
int IsOpenInOtherInstance(const char* name, const std::filesystem::path& dir);
// The arguments of a new instance for a network, after the program:
// "/N=<directory/name>" as one argument whatever it holds and, for
// read-only, "/ReadOnly".
std::vector<std::string> NewInstanceArguments(const char* name, const std::filesystem::path& dir, int readOnly);
// Starts a new instance of this program with those arguments (no shell
// sees them). 0, or -1 after a message.
int StartNetInNewInstance(const char* name, const std::filesystem::path& dir, int readOnly);
// 1 when no other instance answered the close query (1106).
// The arguments of a new instance of the program: the switches of this run
// that it keeps, `extra`, the trace level, the working directory and no
// start dialogs.
std::vector<std::string> RestartArguments(const std::vector<std::string>& extra, const std::filesystem::path& workDir);
// Writes the configuration file and starts a new instance of the program in
// the directory above the program directory, without waiting. 0, or -1
// (with a message) when it could not be started.
int RestartProgram(const std::vector<std::string>& extra = {});
int IsLastInstance();
// The task window's title: "<program> <version>", with the open network's
// name in front; see SetTaskWinTitleText.
void SetTaskWinTitle();

// The answer of this instance to a message of another one (the channel's
// handler; run on the interface thread).
int HandleInstanceMessage(int id, const std::string& text);
