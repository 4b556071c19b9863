// Command-line parsing: option matching, the option table and the value
// conversion of plain, directory and file options.
#include "SOURCE/base/CmdLine.h"

#include "SOURCE/base/Assert.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::unique_ptr<CCmdLineInfo> gCmndLine;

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
    {"ToolTipFix", 0},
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
    if (opt.Kind == 1) {
        opt.Dir = opt.Text;
        opt.Valid = opt.Text[0] != '\0';
    } else if (opt.Kind == 2) {
        std::filesystem::path full(opt.Text);
        opt.Dir = full.parent_path();
        std::string name = full.filename().string();
        std::snprintf(opt.Text, sizeof opt.Text, "%s", name.c_str());
        opt.Valid = !name.empty();
    }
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
    char pid[255];
    for (int a = 1; a < argc; ++a) {
        if (MatchCmdOption("PID", pid, argv[a], sizeof pid))
            mPIDs.emplace_back(pid);
    }
    CmdOption& net = mOptions[CMDOPT_N];
    if (net.Given) {
        char* dot = std::strrchr(net.Text, '.');
        if (dot && std::strlen(dot) == 4 && EqualNoCase(dot, ".ZLX", 4))
            *dot = '\0';
    }
}
