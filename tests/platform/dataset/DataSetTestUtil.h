/*
 * Builds the values, datasets and rows that dataset tests work on, so that a test can state dates,
 * exact amounts and field contents in one short call.
 */
#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <memory>

inline TDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return TDateTime::fromDateTime(QDate(y, m, d), QTime(hh, mm, ss));
}

inline Currency money(const char16_t* text)
{
    // The text must be a valid amount, because the parse result is dereferenced directly.
    return *Currency::parse(QStringView(text));
}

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
    // Fields not named in the list keep whatever Append gave them.
    for (const auto& [name, value] : values)
        ds.FieldByName(QString::fromUtf16(name))->SetValue(value);
    ds.Post();
}
