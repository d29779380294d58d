#include "runtime/form.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    return forms::Run(argc, argv, ui::Form1());
}
