// The run header of the older storm-water model's card file: the
// installation's template ZolvSwmm.Hdr copied with its placeholders
// filled, the two title cards and the B0 card of this network in place of
// the template's own, then the counts and lists of the junctions and
// conduits to print and plot.
#include "SOURCE/extcalc/Swmm4Cards.h"
#include "SOURCE/extcalc/Swmm4Results.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/Assert.h"
#include "SOURCE/base/MngrNumbers.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/dialogs/MessageDlog.h"
#include "SOURCE/extcalc/EpanetWriter.h"
#include "SOURCE/extcalc/SwmmCheck.h"
#include "SOURCE/extcalc/SwmmRun.h"
#include "SOURCE/netmodel/GenFileParams.h"
#include "SOURCE/netmodel/NetzManager.h"
#include "SOURCE/objects/GraficObjwDB.h"
#include "SOURCE/objects/KyxObjArr.h"
#include "platform/os/Files.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int kTxtSwmm4NoTimeStep = 2749;
// The longest template line read at once.
constexpr size_t kSwmm4HeaderLine = 32768;
constexpr const char* kSwmm4PrintField = "SWMMPRINT";

struct Swmm4FileCloser {
    void operator()(std::FILE* File) const { (void)std::fclose(File); }
};
using Swmm4FilePtr = std::unique_ptr<std::FILE, Swmm4FileCloser>;

// Whether the line begins, after blanks and tabs, with the card tag.
bool Swmm4LineIsCard(std::string_view Line, std::string_view Tag)
{
    const size_t at = Line.find_first_not_of(" \t");
    return at != std::string_view::npos && Line.substr(at).starts_with(Tag);
}

void Swmm4ReplaceAll(std::string& Line, std::string_view Placeholder, const std::string& Value)
{
    for (size_t at = 0; (at = Line.find(Placeholder, at)) != std::string::npos; at += Value.size())
        Line.replace(at, Placeholder.size(), Value);
}

template <class T>
std::string Swmm4Formatted(const char* Format, T Value)
{
    char text[64];
    std::snprintf(text, sizeof text, Format, Value);
    return text;
}

void FillSwmm4Placeholders(std::string& Line, const GenFileParams& Gen)
{
    Swmm4ReplaceAll(Line, "<NTCYC>", Swmm4Formatted("%6d", int(Gen.StepCount())));
    Swmm4ReplaceAll(Line, "<DELT>", Swmm4Formatted("%5.2f", double(Gen.DELTAT)));
    Swmm4ReplaceAll(Line, "<INTER>", Swmm4Formatted("%5d", int(Gen.INTER)));
    Swmm4ReplaceAll(Line, "<JNTER>", Swmm4Formatted("%6d", int(Gen.JNTER)));
    Swmm4ReplaceAll(Line, "<AMEN>", Swmm4Formatted("%5.2f", double(Gen.AMEN)));
    Swmm4ReplaceAll(Line, "<ITMAX>", Swmm4Formatted("%3d", int(Gen.IMAX)));
    Swmm4ReplaceAll(Line, "<SURTOL>", Swmm4Formatted("%3d", int(Gen.TOL)));
    Swmm4ReplaceAll(Line, "<NEQUAL>", Swmm4Formatted("%3d", int(Gen.NEQUAL)));
}

// The two title cards, the comment and the B0 card of this network.
bool WriteSwmm4Titles(std::FILE* File, const GenFileParams& Gen)
{
    char user[sizeof gApplSetup.CurrentUserName + 1] = {};
    std::snprintf(user, sizeof user, "%s", gApplSetup.CurrentUserName);
    OemUmlautsToAnsi(user);
    return std::fprintf(File, "A1  'Netz: %s  Benutzer: %s'\n", gNetzMngr->NetName(), user) >= 0 &&
           std::fprintf(File, "A1  '%s'\n", Gen.KTEX) >= 0 && std::fputs("*  ISOL KSUPER\n", File) >= 0 &&
           std::fprintf(File, "B0  %d  %d\n", int(Gen.ISOL), int(Gen.KSUPER)) >= 0;
}

// Copies the template into the card file; false on a write error.
bool CopySwmm4Template(std::FILE* Template, std::FILE* File, const GenFileParams& Gen)
{
    std::unique_ptr<std::array<char, kSwmm4HeaderLine>> buffer = std::make_unique<std::array<char, kSwmm4HeaderLine>>();
    bool titlesWritten = false;
    while (std::fgets(buffer->data(), int(buffer->size()), Template)) {
        std::string line = buffer->data();
        if (Swmm4LineIsCard(line, "B0"))
            continue;
        if (Swmm4LineIsCard(line, "A1")) {
            if (!titlesWritten && !WriteSwmm4Titles(File, Gen))
                return false;
            titlesWritten = true;
            continue;
        }
        FillSwmm4Placeholders(line, Gen);
        if (std::fputs(line.c_str(), File) < 0)
            return false;
    }
    return true;
}

// The count of nodes or conduits to print or plot.
long Swmm4ListCount(uint16_t Typ, char Letter)
{
    return WriteSWMM4NodeList(nullptr, Typ, kSwmm4PrintField, Letter, nullptr);
}

bool WriteSwmm4Lists(std::FILE* File)
{
    MarkSWMMNodes();
    if (std::fprintf(File, "\n* NHPRT NQPRT NPLT LPLT NJSW\nB3 %ld %ld %ld %ld %ld\n", Swmm4ListCount(KNOMNGR, 'L'),
                     Swmm4ListCount(LEIMNGR, 'L'), Swmm4ListCount(KNOMNGR, 'P'), Swmm4ListCount(LEIMNGR, 'P'),
                     long(KnosWithFla)) < 0)
        return false;
    WriteSWMM4NodeList(File, KNOMNGR, kSwmm4PrintField, 'L', "*   PRINT HEADS\nB4");
    WriteSWMM4NodeList(File, LEIMNGR, kSwmm4PrintField, 'L', "*   PRINT FLOWS\nB5");
    WriteSWMM4NodeList(File, KNOMNGR, kSwmm4PrintField, 'P', "*   PLOT HEADS\nB6");
    WriteSWMM4NodeList(File, LEIMNGR, kSwmm4PrintField, 'P', "*   PLOT FLOWS\nB7");
    return std::fputs("\n", File) >= 0;
}

} // namespace

int WriteSWMM4Header(std::FILE* File)
{
    GenFileParams* gen = gNetzMngr ? gNetzMngr->GenData() : nullptr;
    if (!gen || !File)
        return -1;
    if (!(gen->DELTAT > 0)) {
        MessageDlogTxt(kTxtSwmm4NoTimeStep);
        return -1;
    }
    const std::filesystem::path dir = SwmmProgramDir();
    const std::filesystem::path path =
        os::FindFileNoCase(dir, SWMM4_HEADER_TEMPLATE).value_or(dir / SWMM4_HEADER_TEMPLATE);
    // The template is only read.
    Swmm4FilePtr tmpl(std::fopen(path.c_str(), "r"));
    if (!tmpl) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    const bool copied = CopySwmm4Template(tmpl.get(), File, *gen);
    const bool readFailed = std::ferror(tmpl.get()) != 0;
    tmpl.reset();
    if (readFailed) {
        ReportFileError(nullptr, path.c_str());
        return -1;
    }
    if (!copied || !WriteSwmm4Lists(File) || std::ferror(File))
        return -1;
    return 0;
}

int WriteSWMM4NodeList(std::FILE* File, uint16_t Typ, const char* Field, char Letter, const char* Header)
{
    CKyxObjArr* arr = epa::Mngr(Typ);
    int count = 0;
    for (int32_t n = 1; arr && n <= arr->Count(); ++n) {
        auto* obj = dynamic_cast<CGraficObjwDB*>(arr->GetObj(n));
        if (!obj || obj->IsDeleted() || obj->IsInactive())
            continue;
        if (!Swmm4IsListed(*obj, Field, Letter))
            continue;
        if (File && count == 0 && Header)
            (void)std::fputs(Header, File);
        ++count;
        if (File)
            (void)std::fprintf(File, " '%ld'", long(obj->ArrNo()));
    }
    if (File && count > 0)
        (void)std::fputs("\n", File);
    return count;
}
