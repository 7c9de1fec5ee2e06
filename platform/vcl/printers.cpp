/*
 * Holds the process's one printer object, created on first use and never destroyed, whose list
 * starts with a single entry.
 */
#include "platform/vcl/printers.h"

#include "platform/rtl/exceptions.h"

namespace vcl {

TPrinter::TPrinter() { Printers.Add("PDF"); }

void TPrinter::SetPrinterIndex(int index) {
    if (index < -1 || index >= Printers.Count()) throw rtl::EInvalidOperation("Printer index out of range");
    printerIndex_ = index;
}

std::string TPrinter::PrinterName() const {
    int i = printerIndex_ < 0 ? 0 : printerIndex_;
    // The list is public and may have shrunk since the index was set; an index past its end gives
    // an empty name.
    return i < Printers.Count() ? Printers.Get(i) : std::string();
}

TPrinter& Printer() {
    static TPrinter* p = new TPrinter;
    return *p;
}

std::string OrientationName(TPrinterOrientation orientation) {
    return orientation == poLandscape ? "poLandscape" : "poPortrait";
}

} // namespace vcl
