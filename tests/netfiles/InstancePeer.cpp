// A stand-in for a second running instance of the program in tests:
// listens on the instance channel in <dir> and answers 1104 for <path> with
// <code> (0 for any other path) and the close query 1106 with 1. Writes
// <ready> once it listens and ends when <ready>.stop appears (or after a
// minute).
#include "platform/os/InstanceChannel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s dir path code ready\n", argv[0]);
        return 2;
    }
    const std::string path = argv[2];
    const int code = std::atoi(argv[3]);
    const std::filesystem::path ready = argv[4];
    os::InstanceChannel channel;
    std::string error;
    const auto handler = [&](int id, const std::string& text) {
        if (id == 1104)
            return text == path ? code : 0;
        return id == 1106 ? 1 : 0;
    };
    if (channel.Open(argv[1], handler, nullptr, &error) != 0) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::ofstream(ready) << "ready";
    const std::filesystem::path stop = ready.string() + ".stop";
    for (int i = 0; i < 600 && !std::filesystem::exists(stop); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    channel.Close();
    return 0;
}
