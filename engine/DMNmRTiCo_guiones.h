#pragma once
// DMNmRTiCo: the scripts of the six report templates, written as C++
// procedures bound to the templates' band events by the names the templates
// give.  The three reports share one script in three variants; each
// spreadsheet twin runs its preview's variant without the steps that
// address objects the twin does not have.
#include "platform/report/engine/report.h"

namespace DMNmRTiCo {

enum class TVarianteGuion { ValorYCantidad, ValorOCantidad, Resumido };

// Binds the script of one template to the report.  The script state lives
// in the returned binding's closures and is reset by the main block at the
// start of every run.
void EnlazarGuion(report::TReport& pReporte, TVarianteGuion pVariante, bool pBoGemela);

} // namespace DMNmRTiCo
