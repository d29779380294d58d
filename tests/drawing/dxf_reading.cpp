/*
 * Runs the Python DXF reader on a file through a shell pipe and parses the JSON it prints; the
 * other functions pick parts out of that parsed result. They read its "rectangles", "texts" and
 * "dimensions" keys, so they take what ReadDxf returned.
 */
#include "tests/drawing/dxf_reading.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace footing::testing {

// The reader's error stream is joined to its output ("2>&1"), so a failure message ends up in the
// thrown error.
nlohmann::json ReadDxf(const std::string& path) {
    // Debian's own interpreter, which has python3-ezdxf, whatever python3 is first on PATH.
    const std::string command =
        std::string("/usr/bin/python3 '") + FOOTING_DXF_READER + "' '" + path + "' 2>&1";
    // With pclose as the deleter, the pipe is closed even if reading throws.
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
    // Releasing first keeps the deleter from closing the pipe a second time; a nonzero status
    // means the reader failed or the file did not load.
    const int status = pclose(pipe.release());
    if (status != 0) {
        throw std::runtime_error("ezdxf could not read " + path + ":\n" + out);
    }
    return nlohmann::json::parse(out);
}

// Returns the first rectangle on the layer whose width and height are each within 1 mm of those
// asked, e.g. 2630 matches 2630.8 but not 2631.5.
nlohmann::json RectangleOf(const nlohmann::json& dxf, const std::string& layer, double width,
                           double height) {
    if (!dxf["rectangles"].contains(layer)) {
        return nullptr;
    }
    for (const auto& r : dxf["rectangles"][layer]) {
        const double w = r[2].get<double>() - r[0].get<double>();
        const double h = r[3].get<double>() - r[1].get<double>();
        if (std::fabs(w - width) <= 1 && std::fabs(h - height) <= 1) {
            return r;
        }
    }
    return nullptr;
}

std::vector<std::string> Texts(const nlohmann::json& dxf) {
    std::vector<std::string> texts;
    for (const auto& text : dxf["texts"]) {
        texts.push_back(text["text"]);
    }
    return texts;
}

// Dimensions with no shown text are skipped; a repeated text keeps the last one's measurement, and
// 2629.5 rounds to 2630.
std::map<std::string, long> Dimensions(const nlohmann::json& dxf) {
    std::map<std::string, long> dims;
    for (const auto& d : dxf["dimensions"]) {
        if (!d["shown"].empty()) {
            dims[d["shown"][0]] = std::lround(d["measurement"].get<double>());
        }
    }
    return dims;
}

}  // namespace footing::testing
