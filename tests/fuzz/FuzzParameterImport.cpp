// The parameter editor's reading of an imported file: any bytes are read whole within the
// table's bounds or refused whole with a reason, never half.

#include "ParameterImportFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<ParameterEdit::TImportRow> rows;
    QString error;
    const bool read = ParameterEdit::ReadImportFile(bytes, rows, error);
    if (!read && (error.isEmpty() || !rows.isEmpty())) {
        std::fprintf(stderr, "fuzz: a refusal without its reason, or with rows\n");
        std::abort();
    }
    if (read) {
        if (rows.size() > ParameterEdit::kImportMaxRows) {
            std::fprintf(stderr, "fuzz: more rows than the bound\n");
            std::abort();
        }
        for (const ParameterEdit::TImportRow& r : rows) {
            if (r.id.isEmpty() || r.id.size() > 50 ||
                r.value.size() > ParameterEdit::kValueMaxChars ||
                (r.isHide != 0 && r.isHide != 1)) {
                std::fprintf(stderr, "fuzz: a row outside the table's bounds\n");
                std::abort();
            }
        }
    }
    return 0;
}
