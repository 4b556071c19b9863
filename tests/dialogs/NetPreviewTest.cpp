// The network preview over tables that python wrote: name and medium,
// title, one line per element table with its record count, the size of
// the network's files as the file system reports it and the time of the
// last change.
#include "tests/elements/ElementsFixture.h"
#include "tests/support/GdalTables.h"

#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/StringHelpers.h"
#include "SOURCE/dialogs/NetPreview.h"
#include "SOURCE/objects/ElementDesc.h"
#include "SOURCE/objects/ElementMngr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

using NetPreviewTest = ElementsFixture;

TEST_F(NetPreviewTest, PreviewListsTablesSizeAndTime)
{
    ZLX_REQUIRE_ORACLE(zlxtest::kPython);
    zlxtest::WriteDbfTables(mDir, {
                                      {"PRV.ZLX", "NETZNAME C(20)", {"('Vorschau',)"}},
                                      {"GPRV.DBF", "MEDI C(1); KTEX C(40)", {"('W', 'Ortsnetz Nord')"}},
                                      {"KPRV.DBF", "KNAM C(20)", {"('K1',)", "('K2',)", "('K3',)"}},
                                      {"SPRV.DBF", "ANFNAM C(20); ENDNAM C(20)", {"('K1', 'K2')"}},
                                  });
    int64_t onDisk = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mDir)) {
        const std::string file = entry.path().filename().string();
        if (file.find("PRV.") != std::string::npos)
            onDisk += int64_t(entry.file_size());
    }
    int32_t records = 0;
    std::string text;
    EXPECT_EQ(NetPreviewText("PRV", mDir, 0, &records, &text), onDisk);
    EXPECT_EQ(records, 4);
    EXPECT_EQ(text.rfind("PRV (", 0), 0u) << text;
    EXPECT_NE(text.find(")\nOrtsnetz Nord\n"), std::string::npos) << text;
    std::string nodes = gElementMngr->Get(KNOMNGR)->Name();
    nodes += "\t3\n";
    std::string pipes = gElementMngr->Get(LEIMNGR)->Name();
    pipes += "\t1\n";
    EXPECT_NE(text.find(nodes), std::string::npos) << text;
    EXPECT_NE(text.find(pipes), std::string::npos) << text;
    char size[32];
    std::string sizeLine = GetStr1(1280);
    sizeLine += " ";
    sizeLine += FormatByteSize64(onDisk, size);
    sizeLine += "\n";
    EXPECT_NE(text.find(sizeLine), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("\n\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\n$"))) << text;

    // Counting only: the same size and records, no text.
    int32_t counted = 0;
    std::string none = "unchanged";
    EXPECT_EQ(NetPreviewText("PRV", mDir, 1, &counted, &none), onDisk);
    EXPECT_EQ(counted, 4);
    EXPECT_EQ(none, "unchanged");
    EXPECT_EQ(NetDiskSize("PRV", mDir), onDisk);
    // Without general parameters: no preview and nothing counted.
    std::filesystem::remove(mDir / "GPRV.DBF");
    EXPECT_EQ(NetPreviewText("PRV", mDir, 0, &counted, &text), 0);
    EXPECT_TRUE(text.empty());
}

} // namespace
