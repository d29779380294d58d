#pragma once

#include <string>
#include <vector>

namespace footing::testing {

/// A PDF as poppler's tools read it: the page size pdfinfo gives and the text of each page
/// as pdftotext -layout lays it out.
struct PdfRead {
    struct Size {
        double width = 0, height = 0;  ///< points
    };
    double width = 0;  ///< points, of the first page
    double height = 0;
    std::string sizeName;            ///< "A4", "letter", as pdfinfo names the size
    std::vector<Size> sizes;         ///< page i + 1's size, as pdfinfo gives each page's
    std::vector<std::string> pages;  ///< page i + 1's text
    std::string created;             ///< the file's CreationDate as pdfinfo -isodates gives it
    std::string error;               ///< why it could not be read, or ""

    /// The numbers (1-based) of the pages whose text has `text`.
    std::vector<int> PagesWith(const std::string& text) const;
};

PdfRead ReadPdf(const std::string& path);

}  // namespace footing::testing
