// Fuzz target: a configured text exchange file, read record by record with
// the file-wide settings its first byte chooses (row delimiter, decimal
// separator, quote, layout) into a table of a text field and a number
// field, each value taken as the import takes it. No read passes the
// record, and a record that is read ends with a code.
#include "fuzz/FuzzHarness.h"

#include "SOURCE/imex/ExchangeNet.h"
#include "SOURCE/imex/ImexNetDesc.h"
#include "SOURCE/imex/ImexOptionRecords.h"
#include "SOURCE/imex/ImexRecBytes.h"
#include "SOURCE/imex/ImexTextRecords.h"

#include <array>
#include <memory>

namespace {

using namespace imextext;

// At most this many records an input, so that a long file stays fast.
constexpr int kMaxRecords = 64;

struct Settings {
    const char* Delim;
    const char* Decimal;
    const char* Quote;
    int Layout;
};

constexpr std::array<Settings, 6> kSettings = {{{";", ".", "", IMEXNET_FORMAT_COUNTED},
                                                {",", ",", "\"", IMEXNET_FORMAT_COUNTED},
                                                {"\t", ".", "'", IMEXNET_FORMAT_TAGGED},
                                                {";", ".", "", IMEXNET_FORMAT_HEADED},
                                                {"", ".", "", IMEXNET_FORMAT_SEPARATED},
                                                {";", ",", "\"", IMEXNET_FORMAT_FILES}}};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size < 1)
        return 0;
    const Settings& s = kSettings[Data[0] % kSettings.size()];
    zlxfuzz::WriteFile(zlxfuzz::Scratch() / "data.txt", zlxfuzz::Bytes(Data + 1, Size - 1));
    std::array<unsigned char, IMEXCONF_REC_SIZE> desc{};
    imexrec::PutText(desc.data(), IMEXNET_ROWDELIM_AT, IMEXNET_SHORT_TEXT, s.Delim);
    imexrec::PutText(desc.data(), IMEXNET_DECIMALSEP_AT, IMEXNET_SHORT_TEXT, s.Decimal);
    imexrec::PutText(desc.data(), IMEXNET_STRINGDELIM_AT, IMEXNET_SHORT_TEXT, s.Quote);
    imexrec::PutText(desc.data(), IMEXNET_COMMENT_AT, IMEXNET_SHORT_TEXT, "#");
    imexrec::PutI16(desc.data(), IMEXNET_TEXTFORMAT_AT, s.Layout);
    CTEXTNetWork net(desc.data(), 0);
    net.SetDir(zlxfuzz::Scratch().c_str());
    net.SetFileName("data.txt");
    std::array<unsigned char, TAB_TEXT_TABLE_SIZE> rec{};
    imexrec::PutI16(rec.data(), TAB_TYP_AT, 1);
    imexrec::PutI16(rec.data(), TAB_LINES_AT, 1);
    imexrec::PutText(rec.data(), TAB_TAG_AT, TAB_TAG_SIZE, "T");
    auto* table = new CTEXTTable(rec.data());
    auto* name = new CTEXTFld(CFldRef("NAME"), IMEXTYPESTRING, 1, 1, 0, 0, 0, "", "");
    auto* value = new CTEXTFld(CFldRef("WERT"), IMEXTYPENUM, 2, 2, 0, 0, 0, "", "");
    if (net.AddTable(table) != 0 || table->AddFld(name) != 0 || table->AddFld(value) != 0)
        zlxfuzz::Finding("the exchange table cannot be set up");
    if (net.Open(1) == 0 && table->Open(1, nullptr) == 0) {
        int pos[2] = {0, 0};
        for (int n = 0; n < kMaxRecords && table->ReadRec(pos) == 0; ++n) {
            IMEXValueBlock block;
            (void)name->Get(pos, block, IMEXTYPESTRING);
            (void)value->Get(pos, block, IMEXTYPENUM);
        }
        net.Close();
    }
    zlxfuzz::TrimTrace();
    return 0;
}
