// Fuzz target: a control file of command lines, read as the program reads
// the file named by ControlFile; the same bytes cut at NUL bytes are also
// parsed as program arguments, and every job is copied over the record as
// a running batch does, which then joins the path of every option given.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/base/CmdLine.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const std::string bytes(zlxfuzz::Bytes(Data, Size));
    const std::filesystem::path file = zlxfuzz::Scratch() / "jobs.txt";
    zlxfuzz::WriteFile(file, bytes);

    std::vector<std::string> words = {"zolvex32"};
    for (size_t start = 0; start <= bytes.size();) {
        const size_t end = bytes.find('\0', start);
        words.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    CCmdLineInfo args;
    args.ParseArgs(static_cast<int>(argv.size()), argv.data());

    const std::string option = "/ControlFile=" + file.string();
    const char* controlArgv[] = {"zolvex32", option.c_str()};
    CCmdLineInfo cmd;
    cmd.ParseArgs(2, controlArgv);
    if (cmd.ReadControlFile() != 1)
        zlxfuzz::Finding("the control file just written was not read");
    // The record itself takes each job in turn; its list of jobs stays.
    for (const CCmdLineInfo& job : cmd.Jobs) {
        cmd = job;
        for (int x = 0; x < CCmdLineInfo::OptionCount; ++x)
            if (cmd.IsGiven(x))
                (void)cmd.GetPath(x);
    }
    zlxfuzz::TrimTrace();
    return 0;
}
