// File and directory dialogs: the wrappers around the kit's open, save and
// directory dialogs and the native open dialog with filters and multiple
// selection. They start in a usable directory, report a failed dialog and
// hand back the choice as a directory and a name, or as a full path. In
// batch mode the save dialog is not shown: the file comes from the command
// line. The import/export data-file choice remembers the file.
//
// All give 0 for a choice and -1 for cancel or failure; the caller's values
// then stay unchanged. Names are buffers of at least 257 bytes, paths of
// at least 512.
#pragma once

#include "platform/kit/FileSpec.h"

#include <filesystem>
#include <string>
#include <vector>

int AskFileSaveName(char* name, std::filesystem::path& dir, const char* type, const char* title);
int AskFileOpenName(char* name, std::filesystem::path& dir, const char* type, const char* title);
// AskFileOpenName, then the name cut at its last point.
int AskFileOpenNameNoExt(char* name, std::filesystem::path& dir, const char* type, const char* title);
int AskDirectory(std::filesystem::path& dir, const char* title);
// Starts in the directory of the text, or for a blank text in the
// directory of the last opened network; the text becomes the choice.
int AskDirectoryStr(char* path, const char* title);
int AskFileOpenForPath(char* path, const char* type, const char* title);
// In batch mode the path is command-line option E joined to its directory.
// Otherwise the save dialog; a name chosen without extension gets the type
// as its default extension when the type is a plain one ("INP").
int AskFileSaveForPath(char* path, const char* type, const char* title);
// The save dialog again until the name is a valid network name; the name
// comes back without extension.
int AskNewFileName(char* name, std::filesystem::path& dir, const char* type, const char* title);
// The native open dialog for one existing file (filter: a Windows filter
// string of description and pattern pairs ended by an empty description,
// as FilterPairs makes of a pattern list; read up to that end).
int AskFileOpenNative(FileSpec& spec, const char* filter, const char* title);
// The Windows filter string of a pattern list ("*.MIF", "*.KNF;*.ini"),
// which describes itself, or of "|"-separated description and pattern
// pairs ("Netze (*.zlx)|*.zlx"); empty for an empty or missing list.
std::string FilterPairs(const char* patterns);
// The native open dialog with multiple selection: the chosen files sorted
// by name without regard to case; on cancel count 0 and no entries.
int AskFileOpenMulti(std::vector<FileSpec>& specs, int& count, const char* filter, const char* title);
// Path of the last chosen import/export data file.
extern char gImExDataFile[512];
// 1 once a data file was chosen; the import/export run resets it when it
// starts.
extern int gImExFileSelected;
// 0 ask every time, 1 ask once (then 2), 2 take the remembered file.
extern int gImExFileSelectMode;
// The unattended choice of an import/export run's start dialog: later runs
// start without the dialog and, once a data file was chosen, take the
// proposed file without asking while it exists.
extern int gImExStartUnattended;

// Chooses the data file of one element table of an import or export.
int SelectImExDataFile(const char* configured, char* chosen, const char* type, int native, int mngrIndex);
// Do nothing but keep their call places: 0.
int FsysStub();
int FsysStubText(char* text);

// The test of a new network name that AskNewFileName asks again for: 1 for
// a valid name, else 0 after telling the user why. The network files'
// rules live above base; the program installs them at start-up. Until then
// every non-empty name is taken and the trace file says that the name was
// not checked.
// The test may trim the name in place.
using NetNameCheckHook = int (*)(char* name);
// Installs the test; null restores the default. Gives the test installed
// before (tests put it back).
NetNameCheckHook SetNetNameCheckHook(NetNameCheckHook hook);
