#pragma once

#include "dataset/ClientDataSet.h"

#include <utility>
#include <vector>

// Appends a row with the given values to ds (created first when it has no
// data yet); required fields left empty get "0" or 0, so that a fixture names
// only the values its test is about.
inline void appendCashProTestRow(TClientDataSet& ds,
                                 const std::vector<std::pair<const char16_t*, OleVariant>>& values)
{
    using namespace Qt::StringLiterals;
    if (!ds.Active())
        ds.CreateDataSet();
    ds.Append();
    for (const auto& [field, value] : values)
        ds.FieldByName(QString::fromUtf16(field))->SetValue(value);
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField* f = ds.Field(i);
        if (f->FieldKind() != fkData || !f->Def().Required || !f->IsNull())
            continue;
        if (f->Def().DataType == ftString || f->Def().DataType == ftWideString)
            f->SetAsString(u"0"_s);
        else
            f->SetAsInteger(0);
    }
    ds.Post();
}
