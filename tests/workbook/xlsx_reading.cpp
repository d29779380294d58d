#include "tests/workbook/xlsx_reading.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace footing::testing {

namespace {

// Runs the reader with these arguments: its status and all it printed.
std::pair<int, std::string> RunReader(const std::vector<std::string>& arguments) {
    // Debian's own interpreter, which has python3-openpyxl, whatever python3 is first on PATH.
    std::string command = std::string("/usr/bin/python3 '") + FOOTING_XLSX_READER + "'";
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    command += " 2>&1";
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

nlohmann::json Read(const std::vector<std::string>& arguments, const std::string& reader) {
    const auto [status, out] = RunReader(arguments);
    if (status != 0) {
        throw std::runtime_error(reader + " could not read " + arguments.back() + ":\n" + out);
    }
    return nlohmann::json::parse(out);
}

}  // namespace

bool XlsxReaderAvailable() {
    return RunReader({"--check"}).first == 0;
}

nlohmann::json ReadXlsx(const std::string& path) {
    return Read({path}, "openpyxl");
}

bool XlsxToCsvAvailable() {
    return RunReader({"--check-csv"}).first == 0;
}

nlohmann::json ReadXlsxAsCsv(const std::string& path) {
    return Read({"--csv", path}, "xlsx2csv");
}

}  // namespace footing::testing
