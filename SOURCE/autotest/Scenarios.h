// The test scenarios of the automatic test run, one per slot. Each takes
// the test directory and returns 0; the unit-test slot takes nothing.
#pragma once

#include <filesystem>

int RunUnitTests();
int TestVoskWatchFolder(const std::filesystem::path& dir);
int TestCreateGas(const std::filesystem::path& dir);
int TestCreateGasVerbra(const std::filesystem::path& dir);
int TestCreateHeating(const std::filesystem::path& dir);
int TestCreateElectricity(const std::filesystem::path& dir);
int TestCreateWaterFireflow(const std::filesystem::path& dir);
int TestDialogs(const std::filesystem::path& dir);
int TestCreateWater(const std::filesystem::path& dir);
int TestPasteWater(const std::filesystem::path& dir);
int RunExportTests(const std::filesystem::path& dir);
// One export of the open network through the menu command into the file
// PRESET_<format> of the test directory.
int ExportTest(const std::filesystem::path& dir, int command, const char* format);
int RunExportReImportTests(const std::filesystem::path& dir);
// The exchange text exported and imported again (form 0 SDF, 1 CSV), and
// the same through a named configuration (-1 when the list lacks it).
int ExportReImportTest(const std::filesystem::path& dir, int form);
int ConfigExportReImportTest(const std::filesystem::path& dir, const char* name);
int RunImportTests(const std::filesystem::path& dir);
int TestPrintReport(const std::filesystem::path& dir);
