// Fixture for the storm-water run over a real storm-water network: python3-
// dbf writes the nodes, pipes, pumps and weirs with the storm-water columns,
// the network manager opens it, every link is bound to the nodes its
// ANFNAM and ENDNAM name, and the general parameters are those of a network
// that passes the data check. The program directory is the test's scratch
// directory; SWMM below it exists only where a test makes it.
#pragma once

#include "tests/elements/ElementsFixture.h"

#include "SOURCE/base/ApplData.h"
#include "SOURCE/base/ResStrings.h"
#include "SOURCE/base/Trace.h"
#include "SOURCE/netmodel/GenFileParams.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

class SwmmFixture : public ElementsFixture {
protected:
    static constexpr const char* kSwmmNodeFields =
        "KNAM C(20); XRECHTS N(12,3); YHOCH N(12,3); ZUFLUSS N(10,3); FSTATUS C(2); GEOH N(10,3); "
        "INVERT N(10,3); ASTORE N(10,3)";
    static constexpr const char* kSwmmPipeFields =
        "ANFNAM C(20); ENDNAM C(20); RORL N(10,2); NKLASS N(4,0); HOEHE N(8,1); BREITE N(8,1); AFULL N(10,4); "
        "RAU N(8,3); ZPANF N(10,3); HRELANF N(10,3); ZPEND N(10,3); HRELEND N(10,3)";
    static constexpr const char* kSwmmLinkFields = "ANFNAM C(20); ENDNAM C(20)";

    // A node: name, ground, invert, FSTATUS ("?" an outfall), inflow.
    static std::string SwmmNode(const std::string& Name, double Ground, double Invert, const char* Status = "",
                                double Inflow = 0)
    {
        char row[256];
        std::snprintf(row, sizeof row, "('%s', 0, 0, %g, '%s', %g, %g, 0)", Name.c_str(), Inflow, Status, Ground,
                      Invert);
        return row;
    }

    // The storm-water network of the nodes and tables given (STEST.DBF
    // among them replaces the default pipe table), then the parameters of a
    // clean run: flows in l/s, a report step of 120 s, a default roughness
    // and a design rain, the older model. NodeFields are the columns of
    // the node rows.
    void OpenSwmm(const std::vector<std::string>& Nodes, std::vector<zlxtest::DbfSpec> Tables,
                  const char* NodeFields = kSwmmNodeFields)
    {
        OpenNet('S', Nodes, {}, std::move(Tables), NodeFields);
        if (HasFatalFailure())
            return;
        // The pipes are bound by the open.
        for (uint16_t mngr : {PUMMNGR, WEIRMNGR})
            LinkByName(mngr);
        SetCleanSwmmParams();
    }

    // The parameters of a clean run: flows in l/s, a report step of
    // 120 s, a default roughness and a design rain, the older model.
    void SetCleanSwmmParams()
    {
        GenFileParams& gen = *mNetz->GenData();
        gen.USELPERSEC = 1;
        gen.SWMSTPRPRT = 120;
        gen.RAU = 1.5f;
        std::snprintf(gen.EULERNAME, sizeof gen.EULERNAME, "%s", "E1");
        gen.USESWMM5 = 0;
    }

    // The work directory's file, "" when it does not exist.
    std::string WorkFile(const char* Name) const
    {
        const std::filesystem::path path = gApplSetup.TEMPDir / Name;
        return std::filesystem::exists(path) ? zlxtest::ScratchDir::read(path) : std::string();
    }

    // The program directory SWMM below the base directory, in the case given.
    std::filesystem::path MakeSwmmDir(const char* Name = "SWMM")
    {
        const std::filesystem::path dir = gApplSetup.ZOLVEXDir / Name;
        std::filesystem::create_directories(dir);
        return dir;
    }

    std::string TraceNow()
    {
        std::fflush(gTraceFile);
        return TraceText();
    }

    // Text TextNo formatted with the arguments.
    template <class... Args>
    static std::string Formatted(int TextNo, Args... Values)
    {
        char text[1200];
        std::snprintf(text, sizeof text, GetStr2(TextNo), Values...);
        return text;
    }
};
