#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>

#include <memory>

// A small open dataset made from the catalogue notation.
inline std::unique_ptr<TClientDataSet> makeDataSet(const QString& fields, const QString& name = QString())
{
    auto ds = std::make_unique<TClientDataSet>(name.isEmpty() ? QStringLiteral("cdsTest") : name);
    ds->AddFields(parseFieldDefs(fields));
    ds->CreateDataSet();
    return ds;
}

inline void appendRow(TClientDataSet& ds, std::initializer_list<std::pair<const char16_t*, OleVariant>> values)
{
    ds.Append();
    for (const auto& [name, value] : values)
        ds.FieldByName(QString::fromUtf16(name))->SetValue(value);
    ds.Post();
}
