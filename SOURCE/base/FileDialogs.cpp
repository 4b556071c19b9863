// File and directory dialogs over the kit's dialogs.
#include "SOURCE/base/FileDialogs.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/NetworkHooks.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/base/Trace.h"
#include "platform/kit/App.h"
#include "platform/kit/Dialogs.h"
#include "platform/kit/FileDialogs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

char gImExDataFile[512] = {};
int gImExFileSelected = 0;
int gImExFileSelectMode = 0;
int gImExStartUnattended = 0;

namespace {

int UncheckedNetName(char* name)
{
    TraceMsg(1, "Network name \"%s\" not checked: no network files\n", name ? name : "");
    return name && *name ? 1 : 0;
}

constinit NetNameCheckHook sNetNameCheck = UncheckedNetName;

constexpr size_t kNameSize = 257;
constexpr size_t kPathSize = 512;
constexpr const char* kNoFilename = "Can't get Filename";
constexpr const char* kNoDirname = "Can't get DirName";

enum class Kind { Open, Save, Dir };

// A cleared file record in a usable directory, with name and type.
FileSpec MakeSpec(std::filesystem::path dir, const char* name, const char* type)
{
    FileSpec spec;
    DirOrDefault(dir);
    std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", dir.string().c_str());
    std::snprintf(spec.name, sizeof spec.name, "%s", name ? name : "");
    std::snprintf(spec.type, sizeof spec.type, "%s", type ? type : "");
    return spec;
}

int Post(Kind kind, FileSpec& spec, const char* title)
{
    switch (kind) {
    case Kind::Open: return xvt_dm_post_file_open(&spec, title);
    case Kind::Save: return xvt_dm_post_file_save(&spec, title);
    case Kind::Dir: return xvt_dm_post_dir_sel(&spec, title);
    }
    return FL_FAILED;
}

int AskFile(Kind kind, char* name, std::filesystem::path& dir, const char* type, const char* title)
{
    FileSpec spec = MakeSpec(dir, kind == Kind::Dir ? "" : name, type);
    const int answer = Post(kind, spec, title);
    if (answer == FL_FAILED) {
        xvt_dm_post_error(kind == Kind::Dir ? kNoDirname : kNoFilename);
        return -1;
    }
    if (answer != FL_CHOSEN)
        return -1;
    dir = spec.dirPath;
    if (name)
        StrCopyN(name, spec.name, kNameSize);
    return 0;
}

void CutExtension(char* name)
{
    if (char* dot = std::strrchr(name, '.'))
        *dot = 0;
}

// The default extension of a save dialog: a name chosen without one gets
// the dialog's type when that is a plain extension ("INP"), not a pattern
// ("*", "*.txt") or a list of them.
void AddDefaultExtension(char* name, const char* type)
{
    if (!type || !*type || std::strchr(name, '.') != nullptr)
        return;
    if (!std::all_of(type, type + std::strlen(type), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
        return;
    const size_t length = std::strlen(name);
    const size_t typeLength = std::strlen(type);
    if (length == 0 || length + 1 + typeLength >= kNameSize)
        return;
    name[length] = '.';
    std::memcpy(name + length + 1, type, typeLength + 1);
}

bool FileExists(const char* path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

int AskFileSaveName(char* name, std::filesystem::path& dir, const char* type, const char* title)
{
    return AskFile(Kind::Save, name, dir, type, title);
}

int AskFileOpenName(char* name, std::filesystem::path& dir, const char* type, const char* title)
{
    return AskFile(Kind::Open, name, dir, type, title);
}

int AskFileOpenNameNoExt(char* name, std::filesystem::path& dir, const char* type, const char* title)
{
    const int result = AskFileOpenName(name, dir, type, title);
    if (result == 0)
        CutExtension(name);
    return result;
}

int AskDirectory(std::filesystem::path& dir, const char* title)
{
    return AskFile(Kind::Dir, nullptr, dir, nullptr, title);
}

int AskDirectoryStr(char* path, const char* title)
{
    std::filesystem::path dir = IsBlankStr(path) ? std::filesystem::path(gApplSetup.LastNetzSpec.dirPath)
                                                 : std::filesystem::path(path);
    if (AskDirectory(dir, title) != 0)
        return -1;
    StrCopyN(path, dir.string().c_str(), kPathSize);
    return 0;
}

int AskFileOpenForPath(char* path, const char* type, const char* title)
{
    std::filesystem::path dir;
    char name[kNameSize] = "";
    if (PathToDirAndName(path, dir, name, sizeof name) != 0 || dir.empty())
        dir = std::filesystem::current_path();
    if (AskFileOpenName(name, dir, type, title) != 0)
        return -1;
    BuildPath(name, dir, path, kPathSize);
    return 0;
}

int AskFileSaveForPath(char* path, const char* type, const char* title)
{
    if (gBatchMode != 0) {
        if (!gCmndLine) {
            AssertFailed("gCmndLine", __FILE__, __LINE__);
            return -1;
        }
        const CmdOption& e = gCmndLine->Option(CMDOPT_E);
        char name[kNameSize] = "";
        char dirText[kPathSize] = "";
        SplitPath(e.Text, dirText, sizeof dirText, name, sizeof name);
        BuildPath(name, e.Dir.empty() ? std::filesystem::path(dirText) : e.Dir, path, kPathSize);
        return 0;
    }
    std::filesystem::path dir;
    char name[kNameSize] = "";
    PathToDirAndName(path, dir, name, sizeof name);
    const int result = AskFileSaveName(name, dir, type, title);
    if (result == 0) {
        AddDefaultExtension(name, type);
        BuildPath(name, dir, path, kPathSize);
    }
    return result;
}

int AskNewFileName(char* name, std::filesystem::path& dir, const char* type, const char* title)
{
    FileSpec spec = MakeSpec(dir, name, type);
    for (;;) {
        std::snprintf(spec.name, sizeof spec.name, "%s", name);
        const int answer = xvt_dm_post_file_save(&spec, title);
        if (answer == FL_FAILED) {
            xvt_dm_post_error(kNoFilename);
            return -1;
        }
        if (answer == FL_CANCELLED)
            return -1;
        if (answer != FL_CHOSEN)
            continue;
        CutExtension(spec.name);
        if (sNetNameCheck(spec.name))
            break;
    }
    StrCopyN(name, spec.name, kNameSize);
    dir = spec.dirPath;
    return 0;
}

std::string FilterPairs(const char* patterns)
{
    const std::string_view text = patterns ? patterns : "";
    if (text.empty())
        return {};
    std::string out;
    if (text.find('|') == std::string_view::npos) {
        out.append(text).push_back('\0');
        out.append(text).push_back('\0');
    } else {
        for (char c : text)
            out.push_back(c == '|' ? '\0' : c);
        out.push_back('\0');
        // A description without its patterns takes itself as pattern.
        if (std::count(out.begin(), out.end(), '\0') % 2 != 0)
            out.append(text.substr(text.rfind('|') + 1)).push_back('\0');
    }
    out.push_back('\0');
    return out;
}

int AskFileOpenNative(FileSpec& spec, const char* filter, const char* title)
{
    std::filesystem::path dir = spec.dirPath;
    DirOrDefault(dir);
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogKind::OpenNative;
    request.title = title ? title : "";
    request.dir = dir.string();
    char initial[kPathSize] = "";
    if (spec.name[0])
        BuildPath(spec.name, dir, initial, sizeof initial);
    request.name = FileExists(initial) ? spec.name : "";
    request.filter = kit::WindowsFilterBytes(filter);
    const kit::FileDialogAnswer answer = kit::PostFileDialog(request);
    xvt_app_process_pending_events();
    if (answer.answer != FL_CHOSEN || answer.paths.empty())
        return -1;
    PathToFileSpec(answer.paths.front().c_str(), spec);
    return 0;
}

int AskFileOpenMulti(std::vector<FileSpec>& specs, int& count, const char* filter, const char* title)
{
    kit::FileDialogRequest request;
    request.kind = kit::FileDialogKind::OpenMulti;
    request.title = title ? title : "";
    request.filter = kit::WindowsFilterBytes(filter);
    const kit::FileDialogAnswer answer = kit::PostFileDialog(request);
    xvt_app_process_pending_events();
    specs.clear();
    count = 0;
    if (answer.answer != FL_CHOSEN || answer.paths.empty())
        return -1;
    for (const std::string& path : answer.paths) {
        FileSpec spec;
        PathToFileSpec(path.c_str(), spec);
        specs.push_back(spec);
    }
    std::sort(specs.begin(), specs.end(),
              [](const FileSpec& a, const FileSpec& b) { return strcasecmp(a.name, b.name) < 0; });
    count = int(specs.size());
    return 0;
}

int SelectImExDataFile(const char* configured, char* chosen, const char* type, int native, int mngrIndex)
{
    char caption[kPathSize];
    char confDir[kPathSize] = "";
    char confName[kNameSize] = "";
    SplitPath(configured ? configured : "", confDir, sizeof confDir, confName, sizeof confName);
    std::snprintf(caption, sizeof caption, GetStr1(2807), mngrIndex > 0 ? CurNetworkHooks().TypeName(mngrIndex) : "");
    StrCatN(caption, " (", sizeof caption);
    StrCatN(caption, confName, sizeof caption);
    StrCatN(caption, ")", sizeof caption);

    // The configured file's name in the directory of the remembered file.
    char lastDir[kPathSize] = "";
    char lastName[kNameSize] = "";
    SplitPath(gImExDataFile, lastDir, sizeof lastDir, lastName, sizeof lastName);
    char candidate[kPathSize];
    BuildPathStr(confName, lastDir, candidate, sizeof candidate);
    StrCopyN(gImExDataFile, candidate, sizeof gImExDataFile);

    const bool reuse = ((gBatchMode != 0 || gImExStartUnattended != 0) && gImExFileSelected) || gImExFileSelectMode == 2;
    if (reuse && FileExists(candidate)) {
        StrCopyN(chosen, candidate, kPathSize);
        TraceMsg(-1, ">>>>> Textim/export-Datafile AUTO-selected: \"%s\"\n", chosen);
    } else {
        char path[kPathSize];
        StrCopyN(path, candidate, sizeof path);
        if (native) {
            FileSpec spec;
            PathToFileSpec(path, spec);
            if (!spec.dirPath[0])
                std::snprintf(spec.dirPath, sizeof spec.dirPath, "%s", std::filesystem::current_path().c_str());
            if (AskFileOpenNative(spec, FilterPairs(type).c_str(), caption) != 0)
                return -1;
            BuildPathStr(spec.name, spec.dirPath, path, sizeof path);
            if (!FileExists(path))
                return -1;
        } else if (AskFileSaveForPath(path, type, caption) != 0) {
            return -1;
        }
        StrCopyN(chosen, path, kPathSize);
        StrCopyN(gImExDataFile, path, sizeof gImExDataFile);
        TraceMsg(-1, ">>>>> Textim/export-Datafile selected: \"%s\"\n", chosen);
        gImExFileSelected = 1;
        if (gImExFileSelectMode == 1)
            gImExFileSelectMode = 2;
    }
    CurLogPrintf(LOG_MAIN, GetStr1(3778), chosen);
    return 0;
}

NetNameCheckHook SetNetNameCheckHook(NetNameCheckHook hook)
{
    const NetNameCheckHook before = sNetNameCheck;
    sNetNameCheck = hook ? hook : UncheckedNetName;
    return before;
}

int FsysStub()
{
    return 0;
}

int FsysStubText(char* text)
{
    if (text)
        text[0] = 0;
    return 0;
}
