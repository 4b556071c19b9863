// Fuzz target: the electrical program's element library (QZVwin.BIB): the
// names of each kind as the data dialogs list them, and every listed entry
// loaded as the calculation loads its type data. The first entry of one
// kind (chosen by the input's length) that loads is stored again (the
// library rewritten) and must load again after that.
#include "fuzz/FuzzHarness.h"

#include "platform/forms/Controls.h"
#include "platform/forms/MessageBox.h"
#include "qzv32/model/BibRecord.h"
#include "qzv32/model/Header.h"
#include "qzv32/model/TextFileZugriff.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr uint8_t kKinds[] = {kBibTrafo, kBibLeitung, kBibDrossel, kBibAsynchron, kBibGenerator, kBibDreiwickler};
// Each reading goes through the whole file: a few per kind keep an input
// fast.
constexpr size_t kEntriesPerKind = 4;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zlxfuzz::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    zlxfuzz::Init();
    GlobalDaten = {};
    GlobalDaten.BatchModus = 1;
    forms::ResetBoxes();
    const auto file = zlxfuzz::Scratch() / "QZVwin.BIB";
    zlxfuzz::WriteFile(file, zlxfuzz::Bytes(Data, Size));
    GlobalDaten.BibPfad = file.string();
    const uint8_t storedKind = kKinds[Size % std::size(kKinds)];
    bool stored = false;
    for (const uint8_t kind : kKinds) {
        forms::TComboBox names;
        (void)BibNamenLaden(kind, names);
        for (size_t i = 0; i < std::min(names.Items.size(), kEntriesPerKind); ++i) {
            BibRecord rec;
            if (!LadeRecBib(names.Items[i], kind, rec) || kind != storedKind || stored)
                continue;
            // Storing rewrites the file and keeps a copy: once an input.
            stored = true;
            if (!SpeichereRecBib(rec, kind))
                continue;
            BibRecord again;
            if (!LadeRecBib(rec.Name, kind, again))
                zlxfuzz::Finding("a library entry that was stored does not load again");
        }
    }
    forms::ResetBoxes();
    return 0;
}
