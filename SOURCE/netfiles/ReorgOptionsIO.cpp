// Reading and writing the options block of a reorganisation.
#include "SOURCE/netfiles/ReorgOptionsIO.h"

#include <bit>
#include <cstring>

namespace {

class Writer {
public:
    explicit Writer(std::span<uint8_t, kReorOptionsBytes> out) : mOut(out) {}
    void Put(uint32_t value, int bytes)
    {
        for (int i = 0; i < bytes; ++i)
            mOut[mAt++] = uint8_t(value >> (8 * i));
    }
    void PutText(const char* text, size_t size)
    {
        std::memcpy(&mOut[mAt], text, size);
        mAt += size;
    }

private:
    std::span<uint8_t, kReorOptionsBytes> mOut;
    size_t mAt = 0;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t, kReorOptionsBytes> in) : mIn(in) {}
    uint32_t Get(int bytes)
    {
        uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= uint32_t(mIn[mAt++]) << (8 * i);
        return value;
    }
    void GetText(char* text, size_t size)
    {
        std::memcpy(text, &mIn[mAt], size);
        mAt += size;
    }

private:
    std::span<const uint8_t, kReorOptionsBytes> mIn;
    size_t mAt = 0;
};

} // namespace

void WriteReorOptions(const ReorOptions& options, std::span<uint8_t, kReorOptionsBytes> out)
{
    Writer w(out);
    w.Put(uint16_t(options.connectFreeEnds), 2);
    w.Put(uint16_t(options.houseIds), 2);
    w.Put(uint16_t(options.connectFreeEnds2), 2);
    w.Put(std::bit_cast<uint32_t>(options.tolerance), 4);
    w.Put(uint32_t(options.createNodes), 4);
    w.PutText(options.prefix, sizeof options.prefix);
    w.Put(uint32_t(options.layers), 4);
    w.Put(uint32_t(options.zones), 4);
}

ReorOptions ReadReorOptions(std::span<const uint8_t, kReorOptionsBytes> in)
{
    Reader r(in);
    ReorOptions options;
    options.connectFreeEnds = int16_t(r.Get(2));
    options.houseIds = int16_t(r.Get(2));
    options.connectFreeEnds2 = int16_t(r.Get(2));
    options.tolerance = std::bit_cast<float>(r.Get(4));
    options.createNodes = int32_t(r.Get(4));
    r.GetText(options.prefix, sizeof options.prefix);
    options.prefix[sizeof options.prefix - 1] = 0;
    options.layers = int32_t(r.Get(4));
    options.zones = int32_t(r.Get(4));
    return options;
}
