// Errors.txt from the electrical program's Messages.txt: exactly its error
// and warning lines, by the key words of the language in use.
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/extcalc/QzvMessages.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class QzvMessagesTest : public zlxtest::TablesFixture {
protected:
    void TearDown() override
    {
        gLanguage = mLanguage;
        TablesFixture::TearDown();
    }
    std::string Errors() const { return zlxtest::ScratchDir::read(mScratch.path() / "Errors.txt"); }
    void Messages(const std::string& Text) const { std::ofstream(mScratch.path() / "Messages.txt") << Text; }

    int mLanguage = gLanguage;
};

TEST_F(QzvMessagesTest, ErrorsHoldTheErrorAndWarningLinesOfTheLanguageInUse)
{
    const std::string protocol = "Start\nError: node K3 has no voltage\nwarning: line L2 overloaded\n"
                                 "Warnung: Trafo T1\nFehler: Knoten K4\n  Error indented\nDone\n";
    Messages(protocol);
    gLanguage = 1;
    EXPECT_EQ(2, QzvBuildErrorsFile(mScratch.path()));
    EXPECT_EQ("Error: node K3 has no voltage\nwarning: line L2 overloaded\n", Errors());
    gLanguage = 0;
    EXPECT_EQ(2, QzvBuildErrorsFile(mScratch.path()));
    EXPECT_EQ("Warnung: Trafo T1\nFehler: Knoten K4\n", Errors());
    Messages("WARNUNG eins\nnichts\n");
    EXPECT_EQ(1, QzvBuildErrorsFile(mScratch.path()));
    EXPECT_EQ("WARNUNG eins\n", Errors());
    Messages("alles gut\n");
    EXPECT_EQ(0, QzvBuildErrorsFile(mScratch.path()));
    EXPECT_EQ("", Errors());
}

// Without Messages.txt the file error is reported and the result is 0, so
// that the result files are shown.
TEST_F(QzvMessagesTest, AMissingProtocolGivesTheFileErrorAndZero)
{
    EXPECT_EQ(0, QzvBuildErrorsFile(mScratch.path()));
    EXPECT_NE(Trace().find("Messages.txt"), std::string::npos) << Trace();
    EXPECT_FALSE(std::filesystem::exists(mScratch.path() / "Errors.txt"));
}

} // namespace
