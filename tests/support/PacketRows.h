#pragma once

#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QStringList>

// The rows of a data packet as lines of the named fields' texts joined by "|": "-" for a
// null, a date-time as "dd HH:mm", a time as "HH:mm", anything else as its text.
inline QStringList PacketRows(const OleVariant& aPacket, const QStringList& aFields)
{
    using namespace Qt::StringLiterals;
    TClientDataSet ds;
    ds.SetData(aPacket);
    ds.Open();
    QStringList rows;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList cells;
        for (const QString& f : aFields) {
            const TField* field = ds.FieldByName(f);
            if (field->IsNull())
                cells << u"-"_s;
            else if (field->DataType() == ftDateTime)
                cells << field->AsDateTime().toDateTime().toString(u"dd HH:mm"_s);
            else if (field->DataType() == ftTime)
                cells << field->AsDateTime().time().toString(u"HH:mm"_s);
            else
                cells << field->AsString();
        }
        rows << cells.join(u'|');
    }
    return rows;
}
