#pragma once
// The printer object: the printers the process knows (the host may set the
// list), the chosen one, the orientation and the copies.  One per process,
// shared by the host and the module; the printer set-up dialog changes it.
#include <string>

#include "platform/rtl/stringlist.h"

namespace vcl {

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter {
public:
    TPrinter();
    rtl::TStringList Printers;
    // -1 stands for the default printer, the first of the list.
    int PrinterIndex() const { return printerIndex_; }
    // Raises EInvalidOperation "Printer index out of range" for an index
    // that names no printer.
    void SetPrinterIndex(int index);
    std::string PrinterName() const;
    TPrinterOrientation Orientation = poPortrait;
    int Copies = 1;
    std::string Title;

private:
    int printerIndex_ = -1;
};

TPrinter& Printer();

// "poPortrait" / "poLandscape".
std::string OrientationName(TPrinterOrientation orientation);

} // namespace vcl
