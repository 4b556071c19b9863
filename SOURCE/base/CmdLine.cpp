// Command-line parsing: option matching, the option table and the value
// conversion of plain, directory and file options.
#include "SOURCE/base/CmdLine.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Paths.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/UserMessages.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

std::unique_ptr<CCmdLineInfo> gCmndLine;
int gMenuFlagO = 0;
int gThreadsPerFile = 0;
int gThreadExFlags = 0;
int gNoUserConf = 0;
int gToolTipFix = 0;

namespace {

struct OptionDef {
    const char* name;
    int kind;
};

constexpr std::array<OptionDef, CCmdLineInfo::OptionCount> kOptions = {{
    {"T", 0}, {"N", 2}, {"ReadOnly", 0}, {"D", 1}, {"W", 0}, {"L", 0}, {"B", 0}, {"I", 0},
    {"X", 0}, {"F", 2}, {"M", 0}, {"FILEDSN", 2}, {"Y", 0}, {"E", 2}, {"6To7", 0}, {"K", 2},
    {"KD", 2}, {"Z", 0}, {"MAX", 0}, {"MED", 0}, {"MIN", 0}, {"PTIME", 0}, {"R", 0}, {"A", 0},
    {"CV", 0}, {"O", 0}, {"COMMAND1", 0}, {"COMMAND2", 0}, {"COMMAND3", 0}, {"HYDPMIN", 0},
    {"HACalc", 0}, {"NoUserConf", 0}, {"ControlFile", 2}, {"NoClose", 0}, {"Close", 0},
    {"DontMaximize", 0}, {"LowMem", 0}, {"NoStartDlogs", 0}, {"ThreadCount", 0},
    {"ThreadsPerFile", 0}, {"ThreadExOptions", 0}, {"ProcessAffinity", 0}, {"AppData", 1},
    {"ToolTipFix", 0}, {"AutoTest", 1}, {"AutoTestSlots", 0},
}};

bool EqualNoCase(const char* a, const char* b, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
        if (a[i] == '\0')
            return true;
    }
    return true;
}

// Shown when a file or directory value cannot be taken.
constexpr int kTxtBadPathValue = 2745;
// The entries a control-file job keeps from its own line.
constexpr int kKeptByJobs[] = {CMDOPT_T, CMDOPT_6TO7, CMDOPT_O, CMDOPT_CONTROLFILE, CMDOPT_NOCLOSE};

// A directory value converts when it is a path of this file tree: not
// empty, no drive letter. (A value has at most 254 characters, so it fits a
// directory record.)
bool ConvertDirValue(const char* text, std::filesystem::path& dir)
{
    if (!IsValidDirStr(text))
        return false;
    dir = text;
    return true;
}

// A file value converts when its name is not empty and its directory part
// is usable here.
bool ConvertFileValue(char* text, size_t size, std::filesystem::path& dir)
{
    char name[255];
    if (PathToDirAndName(text, dir, name, sizeof name) != 0 || name[0] == '\0')
        return false;
    std::snprintf(text, size, "%s", name);
    return true;
}

} // namespace

int MatchCmdOption(const char* name, char* dst, const char* word, size_t len)
{
    if (word[0] != '-' && word[0] != '/')
        return 0;
    while (*name == ' ')
        ++name;
    size_t nameLen = std::strlen(name);
    while (nameLen > 0 && name[nameLen - 1] == ' ')
        --nameLen;
    if (!EqualNoCase(word + 1, name, nameLen))
        return 0;
    const char* rest = word + 1 + nameLen;
    if (*rest != '\0' && *rest != ':' && *rest != '=')
        return 0;
    if (*rest != '\0')
        ++rest;
    size_t restLen = std::strlen(rest);
    if (restLen > 0 && rest[0] == '"' && (restLen == 1 || rest[restLen - 1] == '"')) {
        ++rest;
        restLen = restLen >= 2 ? restLen - 2 : 0;
    }
    size_t n = len > 0 ? std::min(restLen, len - 1) : 0;
    std::memcpy(dst, rest, n);
    if (len > 0)
        dst[n] = '\0';
    return 1;
}

CCmdLineInfo::CCmdLineInfo()
{
    for (size_t i = 0; i < mOptions.size(); ++i) {
        mOptions[i].Name = kOptions[i].name;
        mOptions[i].Kind = kOptions[i].kind;
    }
}

CCmdLineInfo& CCmdLineInfo::operator=(const CCmdLineInfo& other)
{
    if (this == &other)
        return *this;
    std::array<CmdOption, OptionCount> kept = mOptions;
    mOptions = other.mOptions;
    for (int x : kKeptByJobs)
        mOptions[x] = kept[x];
    mPIDs = other.mPIDs;
    return *this;
}

CmdOption& CCmdLineInfo::Option(int x)
{
    if (x < 0 || x >= OptionCount) {
        AssertFailed("x < OptionCount", "KyxCmdLn", __LINE__);
        return mOptions[0];
    }
    return mOptions[x];
}

void CCmdLineInfo::SetOptionValue(int x)
{
    CmdOption& opt = Option(x);
    opt.Given = 1;
    opt.IntVal = std::atoi(opt.Text);
    if (opt.Kind == 0)
        return;
    opt.Dir.clear();
    const std::string value = opt.Text;
    const bool ok = opt.Kind == 1 ? ConvertDirValue(opt.Text, opt.Dir) : ConvertFileValue(opt.Text, sizeof opt.Text, opt.Dir);
    opt.Valid = ok ? 1 : 0;
    if (!ok)
        BaseMessage(GetStr1(kTxtBadPathValue), value.c_str());
}

void CCmdLineInfo::AddPID(const char* word)
{
    char pid[255];
    if (MatchCmdOption("PID", pid, word, sizeof pid))
        mPIDs.emplace_back(pid);
}

void CCmdLineInfo::StripNetExtension()
{
    CmdOption& net = mOptions[CMDOPT_N];
    if (!net.Given)
        return;
    char* dot = std::strrchr(net.Text, '.');
    if (dot && std::strlen(dot) == 4 && EqualNoCase(dot, ".ZLX", 4))
        *dot = '\0';
}

void CCmdLineInfo::ParseArgs(int argc, const char* const* argv)
{
    bool anyMatched = false;
    for (int x = 0; x < OptionCount; ++x) {
        for (int a = 1; a < argc; ++a) {
            if (MatchCmdOption(mOptions[x].Name, mOptions[x].Text, argv[a], sizeof mOptions[x].Text)) {
                SetOptionValue(x);
                anyMatched = true;
                break;
            }
        }
    }
    if (argc > 1 && !anyMatched) {
        std::snprintf(mOptions[CMDOPT_N].Text, sizeof mOptions[CMDOPT_N].Text, "%s", argv[1]);
        SetOptionValue(CMDOPT_N);
    }
    for (int a = 1; a < argc; ++a)
        AddPID(argv[a]);
    StripNetExtension();
    if (mOptions[CMDOPT_NOUSERCONF].Given)
        gNoUserConf = 1;
    if (mOptions[CMDOPT_TOOLTIPFIX].Given)
        gToolTipFix = 1;
    if (IsValid(CMDOPT_APPDATA))
        gAppDataDir = std::string(mOptions[CMDOPT_APPDATA].Text).substr(0, 512);
}

void CCmdLineInfo::ParseLine(const char* line)
{
    // The words are cut from a copy: the caller's line (another instance's
    // message, a control-file buffer) stays whole.
    std::string copy = line ? line : "";
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < copy.size()) {
        const size_t end = copy.find_first_of(" \t", pos);
        std::string word = copy.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (word.empty())
            break;
        words.push_back(std::move(word));
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    bool anyMatched = false;
    for (const std::string& word : words) {
        const size_t before = mPIDs.size();
        AddPID(word.c_str());
        if (mPIDs.size() != before) {
            anyMatched = true;
            continue;
        }
        // As on the program's command line, the first occurrence counts.
        for (int x = 0; x < OptionCount; ++x) {
            CmdOption& opt = mOptions[x];
            char value[sizeof opt.Text];
            if (!MatchCmdOption(opt.Name, value, word.c_str(), sizeof value))
                continue;
            anyMatched = true;
            if (!opt.Given) {
                std::memcpy(opt.Text, value, sizeof value);
                SetOptionValue(x);
            }
            break;
        }
    }
    if (!anyMatched && !words.empty()) {
        std::snprintf(mOptions[CMDOPT_N].Text, sizeof mOptions[CMDOPT_N].Text, "%s", words[0].c_str());
        SetOptionValue(CMDOPT_N);
    }
    StripNetExtension();
}

std::string CCmdLineInfo::GetPath(int x)
{
    CmdOption& opt = Option(x);
    char path[1024];
    BuildPathStr(opt.Text, opt.Dir.c_str(), path, sizeof path);
    return path;
}

int CCmdLineInfo::ReadControlFile()
{
    if (!IsGiven(CMDOPT_CONTROLFILE))
        return 0;
    const std::string path = GetPath(CMDOPT_CONTROLFILE);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ReportFileError(nullptr, Text(CMDOPT_CONTROLFILE));
        return 0;
    }
    // One job per line, made in place: each job is a large record that a
    // growing list would otherwise copy again and again.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Jobs.reserve(Jobs.size() + size_t(std::count(text.begin(), text.end(), '\n')) + 1);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Control files written on Windows end their lines with CR LF.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxControlLine)
            line.resize(kMaxControlLine);
        Jobs.emplace_back().ParseLine(line.c_str());
    }
    return 1;
}
