// libFuzzer entry for the data file reader: any bytes as a data file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "data_file_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto store = std::make_unique<korvalin::AcquisitionStore>();
    const std::string problem = korvalin::testing_support::DataFileReaderProblem(
        std::string_view(reinterpret_cast<const char*>(data), size), *store);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
