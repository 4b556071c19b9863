// Fuzz target: the grading dialog's pattern library (*.SMU), checked and
// listed as the dialog opens it, and every pattern it lists loaded into
// the rule page. Whatever the file holds, the list names at most 255
// characters a pattern and each loaded factor text keeps to 255.
#include "fuzz/FuzzHarness.h"

#include "platform/forms/MessageBox.h"
#include "qzv32/grading/Vantoril_Dialog.h"
#include "qzv32/model/Header.h"
#include "qzv32/shell/Optionen.h"

#include <memory>

namespace {

constexpr size_t kLang = 255;

TVantoril_Dialog& Dialog()
{
    static const auto dialog = std::make_unique<TVantoril_Dialog>();
    return *dialog;
}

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
    const auto file = zlxfuzz::Scratch() / "StaffMus.SMU";
    zlxfuzz::WriteFile(file, zlxfuzz::Bytes(Data, Size));
    Optionen.StaffelmusterDatei = file;
    TVantoril_Dialog& d = Dialog();
    d.MusterDateiTest();
    const std::vector<std::string> names = d.ComboBoxMuster.Items;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].size() > kLang)
            zlxfuzz::Finding("a pattern name longer than 255 characters was listed");
        d.ComboBoxMuster.ItemIndex = int(i);
        d.ComboBoxMuster.Text = names[i];
        d.BTN_MusterLadenClick();
        for (const auto& f : d.Faktor)
            if (f.Text.size() > kLang)
                zlxfuzz::Finding("a factor text longer than 255 characters was loaded");
    }
    forms::ResetBoxes();
    return 0;
}
