#pragma once

// The size of the generated diary of the whole-diary benchmarks: 10,000 days, or the number in
// VESNOR_BENCH_DNU (the growth runs take 2,500 and 40,000).

#include <QtGlobal>

inline int PocetDnuBenchmarku()
{
    bool cislo = false;
    const int dnu = qEnvironmentVariableIntValue("VESNOR_BENCH_DNU", &cislo);
    return cislo && dnu > 0 ? dnu : 10000;
}
