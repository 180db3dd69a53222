// The failure path of TAVREL_CHECK.
#include "engine/runtime/Check.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void checkFailed(const char* file, int line, const char* what) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
