// Windows-1252 and code page 850 against UTF-8, checked by hand for the
// characters the program relies on and against Python's codecs for every byte.
#include "platform/os/CodePage.h"

#include "tests/support/Oracle.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

std::string AllBytes()
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

std::string Hex(std::string_view bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

TEST(CodePage, Cp1252BothWays)
{
    const struct {
        const char* cp1252;
        const char* utf8;
    } cases[] = {
        {"\xC4", "Ä"},
        {"Stra\xDF" "e \xD6l \xFC" "ber \xE4", "Straße Öl über ä"},
        {"\x80 100", "€ 100"},
        {"\x84" "Zitat\x93", "„Zitat“"},
        {"plain ASCII 0-9", "plain ASCII 0-9"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(os::Cp1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(os::Utf8ToCp1252(c.utf8), c.cp1252);
        EXPECT_EQ(os::Utf8ToCp1252Exact(c.utf8), c.cp1252);
    }
}

TEST(CodePage, Cp1252KeepsEveryByteAndMarksWhatItCannotHold)
{
    // The five undefined bytes survive the round trip, as on Windows.
    const std::string bytes = AllBytes();
    EXPECT_EQ(os::Utf8ToCp1252(os::Cp1252ToUtf8(bytes)), bytes);
    EXPECT_EQ(os::Cp1252ToUtf8("\x81"), "\xC2\x81");

    EXPECT_EQ(os::Utf8ToCp1252("Netz 東京 ✓"), "Netz ?? ?");
    EXPECT_EQ(os::Utf8ToCp1252("bad \xC3( \xFF end \xE2\x82"), "bad ?( ? end ??");
    EXPECT_FALSE(os::Utf8ToCp1252Exact("Netz 東京"));
    EXPECT_FALSE(os::Utf8ToCp1252Exact("bad \xC3("));
}

TEST(CodePage, Cp850BothWays)
{
    const struct {
        const char* cp850;
        const char* utf8;
    } cases[] = {
        {"\x8E", "Ä"}, {"\x99", "Ö"}, {"\x9A", "Ü"}, {"\x84", "ä"},
        {"\x94", "ö"}, {"\x81", "ü"}, {"\xE1", "ß"}, {"20 \xF8" "C", "20 °C"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(os::Cp850ToUtf8(c.cp850), c.utf8);
        EXPECT_EQ(os::Utf8ToCp850(c.utf8), c.cp850);
    }
    EXPECT_EQ(os::Utf8ToCp850("€ 東"), "? ?");
    const std::string bytes = AllBytes();
    EXPECT_EQ(os::Utf8ToCp850(os::Cp850ToUtf8(bytes)), bytes);
}

// Python's own tables must give the same UTF-8 for every byte.
TEST(CodePage, MatchesPythonCodecs)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    const struct {
        const char* codec;
        std::string (*convert)(std::string_view);
    } codecs[] = {{"cp1252", os::Cp1252ToUtf8}, {"cp850", os::Cp850ToUtf8}};
    for (const auto& c : codecs) {
        // One line per byte: the UTF-8 in hex, or "-" where Python has no character.
        const std::string script =
            std::string("for b in range(1, 256):\n"
                        "    try: print(bytes([b]).decode('") +
            c.codec + "').encode('utf-8').hex())\n    except UnicodeDecodeError: print('-')\n";
        std::string expected;
        ASSERT_EQ(zlxtest::RunCapture({zlxtest::kPython, "-c", script}, expected), 0);
        size_t pos = 0;
        for (int b = 1; b < 256; ++b) {
            const size_t end = expected.find('\n', pos);
            ASSERT_NE(end, std::string::npos);
            const std::string want = expected.substr(pos, end - pos);
            pos = end + 1;
            if (want != "-") {
                EXPECT_EQ(Hex(c.convert(std::string(1, static_cast<char>(b)))), want)
                    << c.codec << " byte " << b;
            }
        }
    }
}

} // namespace

// A text converted while a thread ends, after its converters were closed
// (a message from an object destroyed at the end), is still converted.
TEST(CodePage, ConvertsWhileTheThreadEnds)
{
    std::string late;
    std::thread worker([&late] {
        struct LateUser {
            std::string* Out;
            ~LateUser() { *Out = os::Cp1252ToUtf8("Stra\xDF" "e") + os::Utf8ToCp1252("\xC3\xA4"); }
        };
        // Made before the first conversion, so it is destroyed after the
        // thread's converters.
        thread_local LateUser user{&late};
        (void)user;
        EXPECT_EQ("\xC3\xA4", os::Cp1252ToUtf8("\xE4"));
    });
    worker.join();
    EXPECT_EQ("Stra\xC3\x9F" "e\xE4", late);
}
