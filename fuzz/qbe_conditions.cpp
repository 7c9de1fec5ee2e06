// The query-by-example's conditions: any answer of the dialog (JSON) reads
// into conditions and orderings and becomes a statement, or is refused with
// a message; a statement never holds more than the base statement and
// conditions whose values stay inside their literals.
#include <nlohmann/json.hpp>

#include "fuzz_input.h"
#include "platform/maker/qbe.h"
#include "platform/rtl/exceptions.h"

namespace {

using data::TFieldType;

const std::string kBase = "SELECT A.COD_EMPR, A.COD_EMPL, A.NRO_CONT, A.FEC_ACUM, A.VAL_ACUM FROM NM_ACUMU A "
                          "WHERE A.COD_EMPR = 1";
const std::vector<maker::TQbeField> kFields = {{"COD_EMPR", "Empresa", TFieldType::ftSmallint},
                                               {"COD_EMPL", "Identificación", TFieldType::ftFloat},
                                               {"NRO_CONT", "Contrato", TFieldType::ftString},
                                               {"FEC_ACUM", "Fecha", TFieldType::ftDateTime},
                                               {"VAL_ACUM", "Valor", TFieldType::ftFloat}};

// Outside quoted literals the text after the base may hold only names,
// numbers, operators and keywords: no statement separator, no comment, no
// quote left open.
void CheckTail(std::string_view tail, std::string_view input) {
    bool literal = false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        if (c == '\'') {
            literal = !literal;
            continue;
        }
        if (literal) continue;
        if (c == ';' || c == '"' || c == '`' || c == '[' || (c == '-' && i + 1 < tail.size() && tail[i + 1] == '-') ||
            (c == '/' && i + 1 < tail.size() && tail[i + 1] == '*'))
            fuzz::Broken("the statement holds something outside its literals", input);
    }
    if (literal) fuzz::Broken("a literal of the statement is left open", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view input = fuzz::Text(data, size);
    const nlohmann::json answer = nlohmann::json::parse(input.substr(1), nullptr, false);
    if (answer.is_discarded()) return 0;
    try {
        const maker::TQbeRequest request = maker::QbeRequestFromAnswer(answer);
        const std::string sql =
            maker::BuildQbeStatement(kBase, kFields, request, (data[0] & 1) ? " AND 1=0 " : "", (data[0] & 2) != 0,
                                     (data[0] & 4) ? "mm/dd/yyyy" : "dd/mm/yyyy");
        if (sql.compare(0, kBase.size(), kBase) != 0) fuzz::Broken("the statement lost its base", input);
        CheckTail(std::string_view(sql).substr(kBase.size()), input);
    } catch (const rtl::Exception&) {
        // A refused condition: the message the person sees.
    }
    return 0;
}
