// One libFuzzer harness; KELMORA_FUZZ_TARGET names the reader it drives.
#include <cstdint>

#include "tests/fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::KELMORA_FUZZ_TARGET(data, size);
    return 0;
}
