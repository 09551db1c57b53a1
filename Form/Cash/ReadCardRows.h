#pragma once

#include "Currency.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>

// The card dialog's window, reader and payer read the same shared rows the same way: a field
// the layout lacks or a null reads as empty, never as an error.
namespace read_card_rows {

inline TClientDataSet* shared(TClientDataSet* TCdsDSSM::*aMember)
{
    return CdsDSSM ? CdsDSSM->*aMember : nullptr;
}

inline bool hasRows(const TClientDataSet* aDs)
{
    return aDs && aDs->Active() && !aDs->IsEmpty();
}

inline QString textOf(const TClientDataSet& aDs, const char16_t* aField)
{
    const TField* f = aDs.FindField(QString::fromUtf16(aField));
    return f && !f->IsNull() ? f->AsString() : QString();
}

inline Currency moneyOf(const TClientDataSet& aDs, const char16_t* aField)
{
    const TField* f = aDs.FindField(QString::fromUtf16(aField));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

inline QDateTime dateTimeOf(const TClientDataSet& aDs, const char16_t* aField)
{
    const TField* f = aDs.FindField(QString::fromUtf16(aField));
    if (!f || f->IsNull())
        return {};
    return f->AsDateTime().toDateTime();
}

// Sets a field the layout has, putting the row in edit first.
inline void setField(TClientDataSet& aDs, const char16_t* aField, const OleVariant& aValue)
{
    if (TField* f = aDs.FindField(QString::fromUtf16(aField))) {
        if (aDs.State() == TDataSetState::dsBrowse)
            aDs.Edit();
        f->SetValue(aValue);
    }
}

inline void post(TClientDataSet& aDs)
{
    if (aDs.State() != TDataSetState::dsBrowse)
        aDs.Post();
}

} // namespace read_card_rows
