// The parsed command line: a fixed table of 44 options, each written as "-"
// or "/" with the option name and, behind ":" or "=", its value.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Indices of the options that the program reads by number.
enum CmdOptionIndex {
    CMDOPT_T = 0,        // trace level
    CMDOPT_N = 1,        // network to open
    CMDOPT_READONLY = 2, // open the network read-only
    CMDOPT_L = 5,        // trace-file name
    CMDOPT_B = 6,        // batch run
    CMDOPT_I = 7,        // no call-stack dumps
    CMDOPT_X = 8,        // import
    CMDOPT_F = 9,        // exchange file of the import
    CMDOPT_Y = 12,       // batch run with export
    CMDOPT_E = 13,       // export file
    CMDOPT_6TO7 = 14,    // migration run of version-6 networks
    CMDOPT_Z = 17,       // object to show
    CMDOPT_R = 22,       // open the last network
    CMDOPT_COMMAND1 = 26, // menu command after the start
    CMDOPT_NOUSERCONF = 31, // user data below the installation directory
    CMDOPT_DONTMAXIMIZE = 35, // the task window does not start maximised
    CMDOPT_NOSTARTDLOGS = 37, // neither help text nor start tips after the start
    CMDOPT_THREADSPERFILE = 39, // threads for reading one large table (0 off)
    CMDOPT_APPDATA = 42, // application-data base directory
};

struct CmdOption {
    const char* Name = "";
    int Given = 0;
    int IntVal = 0;
    char Text[255] = {};
    std::filesystem::path Dir; // directory of a file option, or the directory option itself
    int Valid = 0;             // 1 when a file or directory value could be taken
    int Kind = 0;              // 0 plain, 1 directory, 2 file
};

class CCmdLineInfo {
public:
    static constexpr int OptionCount = 44;

    CCmdLineInfo();

    // Parses the program arguments (argv[0] is the program).
    void ParseArgs(int argc, const char* const* argv);
    // Marks option x as given and converts its value text.
    void SetOptionValue(int x);

    // The entry of option x; an index outside the table asserts and gives entry 0.
    CmdOption& Option(int x);
    int IsGiven(int x) { return Option(x).Given; }
    int IntValue(int x) { return Option(x).IntVal; }
    const char* Text(int x) { return Option(x).Text; }
    int IsValid(int x) { return Option(x).Given && Option(x).Valid; }
    const std::vector<std::string>& PIDs() const { return mPIDs; }

    int Done = 0;

private:
    std::array<CmdOption, OptionCount> mOptions;
    std::vector<std::string> mPIDs;
};

// Matches one word against an option name; on a match copies the value
// (quotes removed, at most len - 1 characters) into dst and gives 1.
int MatchCmdOption(const char* name, char* dst, const char* word, size_t len);

// The command line of this run; null before it is parsed.
extern std::unique_ptr<CCmdLineInfo> gCmndLine;
