#pragma once
// A check that stays on in every build type: a failed one aborts, so the
// fuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

#define CHECK(aCondition)                                                                                   \
    do {                                                                                                    \
        if (!(aCondition)) {                                                                                \
            std::fprintf(stderr, "%s:%d: CHECK failed: %s\n", __FILE__, __LINE__, #aCondition);             \
            std::abort();                                                                                   \
        }                                                                                                   \
    } while (false)
