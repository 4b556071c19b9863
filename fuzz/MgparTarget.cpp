// Fuzz target: the header of the solver's parameter file mgpar.txt, read
// from a folder as the balancing and the start-up read it. A file of 90
// bytes or more must be taken, a shorter one refused; the fields must stay
// within their columns.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/calcctl/MgparHeader.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    const std::filesystem::path folder = zlxfuzz::Scratch() / "mgpar";
    std::filesystem::create_directories(folder);
    zlxfuzz::WriteFile(folder / "mgpar.txt", zlxfuzz::Bytes(Data, Size));
    std::string name;
    std::string dir;
    char flag = 0;
    int number = -1;
    const int result = ReadMgparHeader(folder, name, dir, flag, number);
    zlxfuzz::TrimTrace();
    if (Size >= 90 && result != 0)
        zlxfuzz::Finding("a header of 90 bytes or more was refused");
    if (Size < 90 && result == 0)
        zlxfuzz::Finding("a header shorter than 90 bytes was taken");
    if (result != 0)
        return 0;
    if (name.size() > 31 || dir.size() > 41)
        zlxfuzz::Finding("a field grew beyond its columns");
    if (!dir.empty() && dir.back() != '/')
        zlxfuzz::Finding("the directory does not end with /");
    if (dir.find('\\') != std::string::npos)
        zlxfuzz::Finding("the directory kept a backslash");
    if (number < 0 || number > 99)
        zlxfuzz::Finding("the number is not two digits");
    return 0;
}
