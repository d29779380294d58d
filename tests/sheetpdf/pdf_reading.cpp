/*
 * Reads a PDF back through poppler's tools: pdfinfo gives the page count, first page's size and
 * name, each page's size and the creation date, then pdftotext is run once per page. A pdfinfo
 * failure returns early with only error set.
 */
#include "tests/sheetpdf/pdf_reading.h"

#include <regex>

#include "tests/cli/cli_process.h"

namespace footing::testing {

// pages[i] is page i + 1, so a text on the first and third pages gives {1, 3}, each page listed
// once.
std::vector<int> PdfRead::PagesWith(const std::string& text) const {
    std::vector<int> found;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].find(text) != std::string::npos) {
            found.push_back(static_cast<int>(i) + 1);
        }
    }
    return found;
}

PdfRead ReadPdf(const std::string& path) {
    PdfRead read;
    const CliProcess info = RunProgram("/usr/bin/pdfinfo", {path});
    std::smatch match;
    static const std::regex kPages(R"(Pages: +([0-9]+))");
    static const std::regex kSize(R"(Page size: +([0-9.]+) x ([0-9.]+) pts(?: \(([^)]+)\))?)");
    if (info.status != 0 || !std::regex_search(info.out, match, kPages)) {
        read.error = "pdfinfo: " + info.err;
        return read;
    }
    const int count = std::stoi(match[1]);
    // match[3] is empty when pdfinfo names no size in parentheses.
    if (std::regex_search(info.out, match, kSize)) {
        read.width = std::stod(match[1]);
        read.height = std::stod(match[2]);
        read.sizeName = match[3];
    }
    // Each page's size, and the dates in ISO 8601.
    const CliProcess pages = RunProgram(
        "/usr/bin/pdfinfo", {"-isodates", "-f", "1", "-l", std::to_string(count), path});
    // Asking for pages 1 to count makes pdfinfo print one "Page N size" line per page, read in
    // order into sizes.
    static const std::regex kPageSize(R"(Page +[0-9]+ size: +([0-9.]+) x ([0-9.]+) pts)");
    for (std::sregex_iterator it(pages.out.begin(), pages.out.end(), kPageSize), end; it != end;
         ++it) {
        read.sizes.push_back({.width = std::stod((*it)[1]), .height = std::stod((*it)[2])});
    }
    static const std::regex kCreated(R"(CreationDate: +(\S+))");
    if (std::regex_search(pages.out, match, kCreated)) {
        read.created = match[1];
    }
    for (int page = 1; page <= count; ++page) {
        const std::string number = std::to_string(page);
        const CliProcess text =
            RunProgram("/usr/bin/pdftotext", {"-layout", "-f", number, "-l", number, path, "-"});
        // The output is pushed even on failure, keeping one entry per page; a later failure's
        // message replaces an earlier one.
        if (text.status != 0) {
            read.error = "pdftotext: " + text.err;
        }
        read.pages.push_back(text.out);
    }
    return read;
}

}  // namespace footing::testing
