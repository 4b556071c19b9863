// The catalogue data the balancing brings up to date before its passes:
// each pump's characteristic from the pump-type catalogue and each
// regulator flap's loss coefficient from its flap-type curve. The maps
// live in the evaluation context.
#pragma once

#include "SOURCE/loadprof/LoadProfileEval.h"

#include <string>

// Text 2111 (the catalogue cannot be opened) gives this result.
inline constexpr int kPumpCatalogueMissing = 10;
// Out-of-curve mark of a flap object (bit 0 of its state flags).
inline constexpr uint32_t kFlapOutOfCurve = 0x1;

// The map key of a type: OEM umlauts converted, upper-cased.
std::string PumpTypeKey(const char* Type);
// Reads the pump-type catalogue into the context: 0; -1 when the
// duplicate question is not answered with its first button; 10 after text
// 2111 when the catalogue cannot be opened.
int LoadPumpTypes(CLoadProfileEval& Ctx);
// Copies the types' values into the pump table's caches (flows per second
// converted): 0.
int TransferPumpTypes(CLoadProfileEval& Ctx);
// Reads the flap-type catalogue when a flap or a fitting with a flap type
// needs it: 0.
int LoadFlapTypes(CLoadProfileEval& Ctx);
// ZETA of the flaps (type 91) and fittings (type 11) from their curves;
// TypFilter and ObjFilter other than 0 restrict to one type and object: 0.
int TransferFlapZeta(CLoadProfileEval& Ctx, int TypFilter, int ObjFilter);
// LoadFlapTypes, then TransferFlapZeta: after a flap's position or type was
// edited.
int UpdateFlapZeta(CLoadProfileEval& Ctx, int TypFilter, int ObjFilter);
// The loss coefficient at position X of a curve (points by descending
// position); Outside is set when X lies below the curve.
float FlapZetaAt(const CFlapCurve& Curve, float X, bool& Outside);

// The thermal transfers between the heat exchangers and generators and the
// balancing's node arrays (flow, heat, temperature and kind per node, which
// the balancing allocates). Each does nothing (0) outside thermal media.
// Both end nodes of every heat generator get their status texts.
int MarkHeatGenNodes(CLoadProfileEval& Ctx);
// The heat exchangers' values onto their start nodes; -1 when the arrays
// are missing.
int ReadHeatExchangers(CLoadProfileEval& Ctx);
// The balanced values back into the heat exchangers.
int WriteHeatExchangers(CLoadProfileEval& Ctx);
// Nodes the balancing flagged, and nodes with heat or flow that no heat
// exchanger starts at, reported through two collectors.
int CheckHeatExchangers(CLoadProfileEval& Ctx);
