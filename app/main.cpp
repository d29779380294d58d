// footing: the window of the footing designer. --help and --version answer before any
// window is built, so they work without a display (the manual page is made from them).

#include <QGuiApplication>
#include <iostream>
#include <string_view>

#include "runtime/form.h"
#include "ui/form1.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: footing [QT-OPTION]...\n"
    "Opens the window of the footing designer, which designs the reinforced-concrete pad under\n"
    "one rectangular column, on a plain-concrete base, on soil of a given bearing capacity.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the program name and version and exit\n"
    "\n"
    "Qt's standard options, such as -platform NAME or -style NAME, are passed on to Qt.\n"
    "footing-cli runs the same design from the command line.\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        const std::string_view option = argv[1];
        if (option == "--help" || option == "-h") {
            std::cout << kHelp;
            return 0;
        }
        if (option == "--version") {
            std::cout << "footing " FOOTING_VERSION "\n";
            return 0;
        }
    }
    // The installed desktop entry carries this id: the desktop then shows the window under
    // the menu entry's name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(FOOTING_APP_ID));
    return footing::runtime::Run(argc, argv, footing::ui::Form1());
}
