#pragma once

class QImage;
class QPrinter;

namespace forms {

/// Sends the image to the printer as one page, scaled to fit the page and kept in
/// proportion. Throws RuntimeError when the printer cannot start or reports an error.
void PrintImage(const QImage& image, QPrinter& printer);

}  // namespace forms
