// The network of a text configuration: one table per table record with a
// field per field definition, and the repetitions of repeated tables with
// their fields shifted by the repeat step.
#include "SOURCE/imex/ExchangeNet.h"

#include "SOURCE/base/Assert.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/imex/ImexConfList.h"

#include <memory>

namespace {

using namespace imextext;

// Repetition k of Rec's table: its fields from the repeat start field on
// moved by k repeat steps.
std::unique_ptr<CTEXTTable> TextBuildRepeat(const unsigned char* Rec, CIMEXTableDef* Flds, int k, int LengthValid)
{
    const unsigned char* opt = Rec + TAB_OPTIONS_AT;
    const int start = GetI16(opt, imexopt::TABOPT_REPEATSTART_AT);
    const int step = GetI16(opt, imexopt::TABOPT_REPEATSTEP_AT);
    auto table = std::make_unique<CTEXTTable>(Rec);
    table->SetRepetitionNo(k);
    for (int x = 0; Flds && x < Flds->Count(); ++x) {
        std::array<unsigned char, IMEXTEXTFLD_REC_SIZE> def{};
        std::memcpy(def.data(), Flds->FldDef(x), def.size());
        if (x + 1 >= start) {
            PutI16(def.data(), FLD_START_AT, GetI16(def.data(), FLD_START_AT) + k * step);
            if (GetI16(def.data(), FLD_END_AT) != -1)
                PutI16(def.data(), FLD_END_AT, GetI16(def.data(), FLD_END_AT) + k * step);
        }
        if (table->AddFld(new CTEXTFld(def.data(), LengthValid)) != 0)
            return nullptr;
    }
    return table;
}

} // namespace

CTEXTNetWork* BuildTEXTObj(CIMEXConfig* Config, const unsigned char* Desc)
{
    if (!Config || !Desc) {
        ZLX_ASSERT(!"myNetwork = new CTEXTNetWork(Desc, CIMEXNetWork::KeepTableOrder)");
        return nullptr;
    }
    const int lengthValid = imexdesc::IsFixedColumns(Desc) ? 1 : 0;
    auto net = std::make_unique<CTEXTNetWork>(Desc, KeepTableOrder);
    for (int i = 0; i < Config->Count(); ++i) {
        const unsigned char* rec = Config->Table(i);
        CIMEXTableDef* flds = Config->StructArrOf(i);
        const unsigned char* opt = rec + TAB_OPTIONS_AT;
        const int repeats = GetI16(opt, imexopt::TABOPT_REPEAT_AT) ? GetI16(opt, imexopt::TABOPT_REPEATCOUNT_AT) : 0;
        for (int k = 0; k <= repeats; ++k) {
            auto table = TextBuildRepeat(rec, flds, k, lengthValid);
            if (!table) {
                ZLX_ASSERT(!"myFld = new CTEXTFld(FldList->FldDef(x), fldLengthValid)");
                return nullptr;
            }
            if (net->TextLayout() != IMEXNET_FORMAT_TAGGED)
                table->ClearKeywordFlds();
            if (net->AddTable(table.release()) != 0)
                return nullptr;
        }
    }
    TraceMsg(0, "BuildTEXTObj returns %p\n", static_cast<void*>(net.get()));
    return net.release();
}
