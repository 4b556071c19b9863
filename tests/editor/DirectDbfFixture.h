// Fixture for tables opened directly in the table editor over the sample
// network: questions answered by the test's script, dBASE files written by
// python's dbf package, and the texts shown or asked read from the trace.
#pragma once

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/editor/EdiDirectDbf.h"
#include "SOURCE/editor/EdiStartStop.h"
#include "platform/kit/Question.h"
#include "tests/editor/EditorFixture.h"

#include <filesystem>
#include <string>

class DirectDbfFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        kit::ClearScriptedAnswers();
        (void)kit::TakeQuestionLog();
        mSavedBatch = gBatchMode;
        mSavedUnattended = gUnattendedRun;
        // Questions are answered by the test's script.
        gBatchMode = 0;
        gUnattendedRun = 0;
    }
    void TearDown() override
    {
        CloseDbfEdiWins();
        kit::ClearScriptedAnswers();
        gBatchMode = mSavedBatch;
        gUnattendedRun = mSavedUnattended;
        EditorFixture::TearDown();
    }

    // A table written by python's dbf package with `records` records of
    // two fields.
    std::filesystem::path MakeDbf(const std::filesystem::path& path, int records)
    {
        const char* script = "import sys, dbf\n"
                             "t = dbf.Table(sys.argv[1], 'NAME C(12); WERT N(8,2)', codepage='cp1252')\n"
                             "t.open(dbf.READ_WRITE)\n"
                             "for i in range(int(sys.argv[2])):\n"
                             "    t.append(('R%d' % i, i * 1.5))\n"
                             "t.close()\n";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-W", "ignore", "-c", script, path.string(),
                                          std::to_string(records)},
                                         out))
            << out;
        return path;
    }

    // Whether text textNo was shown or asked since the last look.
    bool Logged(int textNo)
    {
        const std::string text = GetStr1(textNo);
        const std::string head = text.substr(0, text.find('%'));
        const std::string trace = TraceText();
        const bool found = trace.find(head, mMark) != std::string::npos;
        mMark = trace.size();
        return found;
    }

    size_t mMark = 0;
    int mSavedBatch = 0;
    int mSavedUnattended = 0;
};
