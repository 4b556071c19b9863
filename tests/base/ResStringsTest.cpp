// Texts by number: text 0, the buffers of the GetStr family, missing
// numbers, size limits and the umlaut conversion.
#include "BaseFixture.h"

#include "SOURCE/base/ResStrings.h"

#include <cstring>
#include <thread>

namespace {

using ResStrings = zlxtest::BaseFixture;

TEST_F(ResStrings, TextZeroIsText190)
{
    EXPECT_STREQ(GetStr1(0), "Unbekannt");
    EXPECT_STREQ(GetStr1(0), GetStr2(190));
    EXPECT_EQ(ResStrExists(0), 1);
    EXPECT_EQ(ResStrExists(99999), 0);
}

TEST_F(ResStrings, BuffersOfTheFamily)
{
    EXPECT_EQ(GetStr1(214), GetStr1(215)); // one buffer per function
    const char* a = GetStr1(214);
    const char* b = GetStr2(215);
    EXPECT_NE(a, b);
    EXPECT_STREQ(a, "Abbre&chen");
    EXPECT_STREQ(b, "&Weiter");

    // Another thread has buffers of its own: its texts leave ours alone.
    std::thread worker([] {
        for (int i = 0; i < 100; ++i)
            GetStr1(215);
    });
    worker.join();
    EXPECT_STREQ(a, "Abbre&chen");
}

TEST_F(ResStrings, MissingNumberIsEmptyAndReported)
{
    OpenTraceFile();
    char buf[32] = "old";
    EXPECT_STREQ(LoadResString(99999, buf, sizeof buf), "");
    EXPECT_NE(TraceText().find("*** Internal Error: \"Stringresource not found; Id = \" (99999)"), std::string::npos);
}

TEST_F(ResStrings, SizeLimits)
{
    char small[5];
    EXPECT_STREQ(LoadResString(215, small, sizeof small), "&Wei");
    char big[300];
    LoadResString(2214, big, 0); // size 0 means 255: at most 254 characters
    EXPECT_LE(std::strlen(big), 254u);
}

TEST_F(ResStrings, UmlautsOnlyWithTheGermanLibrary)
{
    char text[] = "\x8E\x9A\x99\x84\x81\x94\xE1x";
    OemUmlautsToAnsi(text);
    EXPECT_STREQ(text, "\xC4\xDC\xD6\xE4\xFC\xF6\xDFx");
    AnsiUmlautsToOem(text);
    EXPECT_STREQ(text, "\x8E\x9A\x99\x84\x81\x94\xE1x");

    gLanguage = 1;
    char english[] = "\x8E";
    OemUmlautsToAnsi(english);
    EXPECT_STREQ(english, "\x8E");
}

} // namespace
