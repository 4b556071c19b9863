// The error texts of the runs, the question after a failed transfer and the
// built-in exchanges the command line names.
#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/CmdLine.h"
#include "SOURCE/base/LogFile.h"
#include "SOURCE/base/LogTypes.h"
#include "SOURCE/imex/ImexFramework.h"
#include "SOURCE/imex/ImexRunOptions.h"
#include "SOURCE/imex/ImexRunTexts.h"
#include "SOURCE/imex/RunProtocol.h"
#include "SOURCE/shell/CmdLine.h"
#include "tests/support/ScratchDir.h"
#include "tests/tables/TablesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RunTexts : public zlxtest::TablesFixture {};

// Code n reads text 10000 + n; a negative code is unknown; the message
// wraps the text in 2403, a negative code in 2802.
TEST_F(RunTexts, ErrorCodesReadTheirTexts)
{
    char text[256] = "old";
    EXPECT_STREQ(GetImexErrorText(-3, text), "Unkown Imex Error");
    EXPECT_STREQ(GetImexErrorText(6, text),
                 "Import/Export: eine dBASE-Datei fehlt, ist keine dBASE-Datei oder l\xe4sst sich nicht \xf6" "ffnen, oder "
                 "das Suchfeld fehlt (6)");
    for (int code : {0, 1, 5, 7, 11, 13, 17, 19, 99})
        EXPECT_NE(std::string(GetImexErrorText(code, text)).find("(" + std::to_string(code) + ")"), std::string::npos)
            << code;
    char message[256];
    EXPECT_STREQ(GetImexErrorMessage(7, message),
                 "Import/Export-Fehler 7: Import/Export: ein Datensatz l\xe4sst sich nicht anh\xe4ngen (7)");
    EXPECT_STREQ(GetImexErrorMessage(-1, message), "Unbekannter Import/Export-Fehler -1");
}

// Unattended, the question takes its first button: the run does not go on.
TEST_F(RunTexts, AFailedTransferDoesNotGoOnUnattended)
{
    int goOn = 0;
    EXPECT_EQ(ShowImexError(6, &goOn), 0);
    EXPECT_EQ(goOn, 0);
    EXPECT_NE(Trace().find("Import/Export-Fehler 6"), std::string::npos);
}

// The table of built-in exchanges by name (case ignored); running an
// action that is not built fails with 99 and never reports 1 or 0; the
// shapefile and EPANET exports and the storm-water prepare hook run and
// fail without a network.
TEST_F(RunTexts, BuiltinExchanges)
{
    struct Case {
        const char* name;
        int import, export_;
    };
    const Case cases[] = {
        {"$ArcView", 0, 1}, {"$mapinfo", 0, 1}, {"$EpaNet", 0, 1}, {"$ZolvexSDF", 1, 1},
        {"$ZOLVEXCSV", 1, 1}, {"$QZVWin", 0, 1}, {"$MEROXA", 0, 1}, {"$SWMM", 0, 1}, {"Pipes", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuiltinImex(c.name, 1, 1), c.import) << c.name;
        EXPECT_EQ(BuiltinImex(c.name, 0, 1), c.export_) << c.name;
    }
    EXPECT_EQ(BuiltinImex("$ArcView", 0, 0), -1) << "the shapefile export without an open network";
    EXPECT_EQ(BuiltinImex("$EpaNet", 0, 0), -1) << "the EPANET export without an open network";
    EXPECT_EQ(BuiltinImex("$SWMM", 0, 0), -1) << "the storm-water prepare hook without its program directory";
    EXPECT_EQ(BuiltinImex("$MEROXA", 0, 0), -1) << "the transient gas preparation without an open network";
    EXPECT_EQ(BuiltinImex("$EpaNet", 1, 0), -1) << "no import action";
    EXPECT_EQ(BuiltinImex("Pipes", 0, 0), 0);
}

// The built-in SDF import by name runs the built-in SDF exchange with the
// run options of the import and leaves them as they were; unattended it
// takes data file and network from F and N. The SDF partner is not part
// of the program here, so the run fails, never reporting success.
TEST_F(RunTexts, TheBuiltinSdfImportRunsTheSdfExchange)
{
    InitLogTypes();
    gIMEXRunOptions.Set(SDF_DELIMITED_AT, 1);
    gIMEXRunOptions.Set(SDF_TABLE_TYPES_AT, 0);
    const IMEXRunOptions before = gIMEXRunOptions;
    const std::string data = (mScratch.path() / "in.sdf").string();
    const std::string net = (mScratch.path() / "NET").string();
    std::vector<const char*> argv = {"zolvex32", "/X=$ZolvexSDF", nullptr, nullptr, "/A"};
    const std::string f = "/F=" + data;
    const std::string n = "/N=" + net;
    argv[2] = f.c_str();
    argv[3] = n.c_str();
    (void)ReadCommandLine(int(argv.size()), argv.data());
    const int batch = gBatchMode.exchange(1);
    EXPECT_NE(BuiltinImex("$ZolvexSDF", 1, 0), 0);
    gBatchMode = batch;
    gCmndLine.reset();
    EXPECT_EQ(gIMEXRunOptions.Bytes, before.Bytes);
    const std::string trace = Trace();
    EXPECT_NE(trace.find(">>>>> Running  \"IMPORT\" \"ZOLVEX-SDF\""), std::string::npos) << trace;
    EXPECT_NE(trace.find(">>>>> Datafile \"" + data + "\""), std::string::npos) << trace;
    EXPECT_NE(trace.find(">>>>> Network  \"" + net + "\""), std::string::npos) << trace;
    FreeLogTypes();
}

// A run's menu command reaches the user-action protocol without its access
// key and dots.
TEST_F(RunTexts, MenuActionsOfARun)
{
    EXPECT_EQ(MenuActionText(20311), "Men\xfc" "befehl: Import");
    EXPECT_EQ(MenuActionText(32017), "Men\xfc" "befehl: Netz \xf6" "ffnen");
    LogMenuAction(20311); // without a run protocol nothing happens
    InitLogTypes();
    CLogFile run(9, 0, LOGF_NOTCURRENT);
    gRunProtocol = &run;
    LogMenuAction(32017);
    gRunProtocol = nullptr;
    const std::string path = run.MainPath();
    run.Close();
    const std::string protocol = zlxtest::ScratchDir::read(path);
    EXPECT_NE(protocol.find("Men\xfc" "befehl: Netz \xf6" "ffnen"), std::string::npos) << protocol;
}

} // namespace
