// One libFuzzer program per target, picked at build time by WRAPLINE_FUZZ_TARGET.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_inputs.h"

namespace {

void (*target())(std::string_view) {
    for (const auto& t : wrapline::fuzz::targets())
        if (std::strcmp(t.name, WRAPLINE_FUZZ_TARGET) == 0) return t.read;
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto* read = target();
    read(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
