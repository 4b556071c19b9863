// The one rule every hook set of the base services follows: a member the
// caller leaves null takes the default.
#pragma once

template <class Fn>
void TakeHook(Fn& slot, Fn given, Fn fallback)
{
    slot = given ? given : fallback;
}
