#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QString>

// The reads of a reservation list's current row that the online windows share.
namespace destine_rows {

// The packet into the dataset, opened even when it came without rows.
inline void loadInto(TClientDataSet& aDataSet, const OleVariant& aPacket)
{
    aDataSet.Close();
    aDataSet.SetData(aPacket);
    if (!aDataSet.Active())
        aDataSet.Open();
}

// The current row's field as text or number; empty or 0 without a row or such a field.
inline QString textOf(const TClientDataSet& aDataSet, const QString& aField)
{
    if (!aDataSet.Active() || aDataSet.IsEmpty())
        return {};
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

inline int intOf(const TClientDataSet& aDataSet, const QString& aField)
{
    if (!aDataSet.Active() || aDataSet.IsEmpty())
        return 0;
    const TField* f = aDataSet.FindField(aField);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

} // namespace destine_rows
