// The parsed command line: a fixed table of 46 options, each written as "-"
// or "/" with the option name and, behind ":" or "=", its value.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Indices of the options, in table order.
enum CmdOptionIndex {
    CMDOPT_T = 0,        // trace level
    CMDOPT_N = 1,        // network to open
    CMDOPT_READONLY = 2, // open the network read-only
    CMDOPT_D = 3,        // working directory
    CMDOPT_W = 4,        // accepted, read by nothing
    CMDOPT_L = 5,        // trace-file name
    CMDOPT_B = 6,        // batch run
    CMDOPT_I = 7,        // no call-stack dumps
    CMDOPT_X = 8,        // import
    CMDOPT_F = 9,        // exchange file of the import
    CMDOPT_M = 10,       // argument of the import
    CMDOPT_FILEDSN = 11, // ODBC file data source
    CMDOPT_Y = 12,       // batch run with export
    CMDOPT_E = 13,       // export file
    CMDOPT_6TO7 = 14,    // migration run of version-6 networks
    CMDOPT_K = 15,       // configuration file read at start
    CMDOPT_KD = 16,      // configuration file offered at the end of the start
    CMDOPT_Z = 17,       // object to show
    CMDOPT_MAX = 18,     // closure calculations
    CMDOPT_MED = 19,
    CMDOPT_MIN = 20,
    CMDOPT_PTIME = 21,   // hours of the closure calculation of the PIDs
    CMDOPT_R = 22,       // open the last network
    CMDOPT_A = 23,       // argument of the import
    CMDOPT_CV = 24,      // calculation with the transient step callback
    CMDOPT_O = 25,       // gMenuFlagO
    CMDOPT_COMMAND1 = 26, // menu commands after the start
    CMDOPT_COMMAND2 = 27,
    CMDOPT_COMMAND3 = 28,
    CMDOPT_HYDPMIN = 29, // fire-flow pressure
    CMDOPT_HACALC = 30,  // HACalc flag of the batch calculation
    CMDOPT_NOUSERCONF = 31, // user data below the installation directory
    CMDOPT_CONTROLFILE = 32, // control file: one job per line
    CMDOPT_NOCLOSE = 33, // the batch run stays open
    CMDOPT_CLOSE = 34,
    CMDOPT_DONTMAXIMIZE = 35, // the task window does not start maximised
    CMDOPT_LOWMEM = 36,  // low-memory mode
    CMDOPT_NOSTARTDLOGS = 37, // neither help text nor start tips after the start
    CMDOPT_THREADCOUNT = 38, // worker threads of the general pool
    CMDOPT_THREADSPERFILE = 39, // threads for reading one large table (0 off)
    CMDOPT_THREADEXOPTIONS = 40, // letters "O" and "#" of gThreadExFlags
    CMDOPT_PROCESSAFFINITY = 41, // processor mask of the process
    CMDOPT_APPDATA = 42, // application-data base directory
    CMDOPT_TOOLTIPFIX = 43, // work-around of the map tooltips
    CMDOPT_AUTOTEST = 44, // test directory of an automatic test run after the start
    CMDOPT_AUTOTESTSLOTS = 45, // the test slots of that run ("0,9")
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
    static constexpr int OptionCount = 46;

    CCmdLineInfo();
    CCmdLineInfo(const CCmdLineInfo& other) = default;
    // A control-file job takes the options and PIDs of `other`; the
    // entries T, 6To7, O, ControlFile and NoClose keep this record's values
    // and the jobs stay as they are.
    CCmdLineInfo& operator=(const CCmdLineInfo& other);

    // Parses the program arguments (argv[0] is the program): per option the
    // first matching argument counts; without any option argv[1] is N.
    void ParseArgs(int argc, const char* const* argv);
    // Parses one text line (a control-file line or another instance's
    // command line), cut into words at blanks and tabs. The line itself
    // is left as it is: the words are cut from a copy.
    void ParseLine(const char* line);
    // Marks option x as given and converts its value text; a file or
    // directory value that cannot be taken gives text 2745 and stays
    // given but not valid.
    void SetOptionValue(int x);
    // With ControlFile given: every line of the control file becomes a job.
    // 1 when it was read; 0 when not given or after the file-error message.
    int ReadControlFile();
    // The value of file option x joined from its directory and name.
    std::string GetPath(int x);

    // The entry of option x; an index outside the table asserts and gives entry 0.
    CmdOption& Option(int x);
    int IsGiven(int x) { return Option(x).Given; }
    int IntValue(int x) { return Option(x).IntVal; }
    const char* Text(int x) { return Option(x).Text; }
    int IsValid(int x) { return Option(x).Given && Option(x).Valid; }
    const std::vector<std::string>& PIDs() const { return mPIDs; }

    int Done = 0;
    // One record per line of the control file.
    std::vector<CCmdLineInfo> Jobs;

private:
    void AddPID(const char* word);
    void StripNetExtension();

    std::array<CmdOption, OptionCount> mOptions;
    std::vector<std::string> mPIDs;
};

// Matches one word against an option name; on a match copies the value
// (quotes removed, at most len - 1 characters) into dst and gives 1.
int MatchCmdOption(const char* name, char* dst, const char* word, size_t len);

// The command line of this run; null before it is parsed.
extern std::unique_ptr<CCmdLineInfo> gCmndLine;

// Switches the command line sets at start-up for other subsystems.
extern int gMenuFlagO;      // option O: menu entries tested on its negation are off
extern int gThreadsPerFile; // option ThreadsPerFile, 0 when not given
extern int gThreadExFlags;  // option ThreadExOptions: 1 for "O", 2 for "#"
extern int gNoUserConf;     // option NoUserConf
extern int gToolTipFix;     // option ToolTipFix

// The longest line of a control file; a longer line is cut there.
inline constexpr size_t kMaxControlLine = 32767;
