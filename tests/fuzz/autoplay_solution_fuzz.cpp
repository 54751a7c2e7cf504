// Autoplay solution files (--solution FILE): any bytes parse to steps or to an error naming the
// file; every parsed step can be described for messages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/autoplay_solution.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto solution = sc::parseAutoplaySolution(text, "fuzz.json");
    if (!solution) {
        if (solution.error().rfind("fuzz.json: ", 0) != 0) std::abort();
        return 0;
    }
    for (const sc::AutoplayStep& step : solution->steps)
        if (sc::describeStep(step).empty()) std::abort();
    return 0;
}
