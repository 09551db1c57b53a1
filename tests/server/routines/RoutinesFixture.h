#pragma once

#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>

#include <utility>
#include <vector>

using RowValues = QList<std::pair<QString, OleVariant>>;

// Opens ds empty and appends one row per entry, fields by name; fields a
// test leaves out stay empty (required flags are lifted meanwhile). A
// dataset without persistent fields takes the named fields as text.
inline void fillRows(TClientDataSet* ds, const QList<RowValues>& rows)
{
    ds->Close();
    if (!ds->HasPersistentFields() && ds->FieldDefs().empty() && !rows.isEmpty()) {
        for (const auto& [field, value] : rows.first())
            ds->AddFieldDef(field, ftString, 50);
    }
    ds->CreateDataSet();
    std::vector<TField*> required;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        if (ds->Field(i)->Required()) {
            required.push_back(ds->Field(i));
            ds->Field(i)->SetRequired(false);
        }
    }
    for (const auto& row : rows) {
        ds->Append();
        for (const auto& [field, value] : row)
            ds->FieldByName(field)->SetValue(value);
        ds->Post();
    }
    for (TField* f : required)
        f->SetRequired(true);
    ds->MergeChangeLog();
    ds->First();
}
