#include "tests/workbook/xlsx_reading.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace footing::testing {

namespace {

// Runs the reader with this argument: its status and all it printed.
std::pair<int, std::string> RunReader(const std::string& argument) {
    // Debian's own interpreter, which has python3-openpyxl, whatever python3 is first on PATH.
    const std::string command =
        std::string("/usr/bin/python3 '") + FOOTING_XLSX_READER + "' '" + argument + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
        out.append(buffer, n);
    }
    return {pclose(pipe.release()), out};
}

}  // namespace

bool XlsxReaderAvailable() {
    return RunReader("--check").first == 0;
}

nlohmann::json ReadXlsx(const std::string& path) {
    const auto [status, out] = RunReader(path);
    if (status != 0) {
        throw std::runtime_error("openpyxl could not read " + path + ":\n" + out);
    }
    return nlohmann::json::parse(out);
}

}  // namespace footing::testing
