// Fixture for the migration of older networks: hand-made old networks
// written by python3-dbf, opened through the network manager, and their
// tables read back by python3-dbfread after the network was closed.
#pragma once

#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/netmodel/NetMngrData.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "SOURCE/tables/CKyxDbObj.h"
#include "platform/kit/Question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class MigrateFixture : public ElementsFixture {
protected:
    void SetUp() override
    {
        ElementsFixture::SetUp();
        mSavedCmd = std::move(gCmndLine);
        gCmndLine = std::make_unique<CCmdLineInfo>();
        mSavedMaster = gApplSetup.MASTERDir;
        gApplSetup.MASTERDir = mScratch.path() / "Master";
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        // Questions go to the kit and are answered by the test's script.
        mSavedBatch = gBatchMode;
        gBatchMode = 0;
    }
    void TearDown() override
    {
        gBatchMode = mSavedBatch;
        if (mNetz && mNetz->mIsOpen)
            mNetz->CloseNetwork();
        kit::ClearScriptedAnswers();
        kit::TakeQuestionLog();
        gCmndLine = std::move(mSavedCmd);
        gApplSetup.MASTERDir = mSavedMaster;
        ElementsFixture::TearDown();
    }

    void SixTo7() { gCmndLine->ParseLine("/6To7"); }

    // Master tables of medium `medium` (its master subdirectory).
    void MakeMasters(char medium, const std::vector<std::pair<uint16_t, std::string>>& tables)
    {
        const auto key = gApplSetup.MASTERDir / gMediaList->Get(medium, 1)->Key;
        std::filesystem::create_directories(key);
        std::vector<zlxtest::DbfSpec> specs;
        for (const auto& [typ, fields] : tables)
            specs.push_back({gElementMngr->Get(typ)->Master(), fields, {}});
        zlxtest::WriteDbfTables(key, specs);
    }

    // The rows of a table read by python3-dbfread: the given columns of
    // each live record joined by blanks; for "deleted" the deletion mark
    // of every record, 1 or 0.
    std::vector<std::string> Rows(const std::string& file, const std::string& columns)
    {
        static const char* const kScript = R"(
import sys
from dbfread import DBF
cols = sys.argv[2].split(',')
if cols == ['deleted']:
    import struct
    data = open(sys.argv[1], 'rb').read()
    n, hl, rl = struct.unpack('<IHH', data[4:12])
    for i in range(n):
        print(1 if data[hl + i * rl:hl + i * rl + 1] == b'*' else 0)
else:
    t = DBF(sys.argv[1], load=True, ignore_missing_memofile=True)
    for r in t.records:
        print(' '.join(str(r[c]).strip() for c in cols))
)";
        std::string out;
        EXPECT_EQ(0, zlxtest::RunCapture({zlxtest::kPython, "-c", kScript, (mDir / file).string(), columns}, out))
            << out;
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    // How many of the questions put so far contain text.
    static int Asked(const std::vector<std::string>& log, const std::string& text)
    {
        return int(std::count_if(log.begin(), log.end(),
                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    std::string Trace()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    std::unique_ptr<CCmdLineInfo> mSavedCmd;
    std::filesystem::path mSavedMaster;
    int mSavedBatch = 0;
};
