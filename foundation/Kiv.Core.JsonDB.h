#pragma once

#include <QByteArray>
#include <QString>

class TClientDataSet;

// Conversions between client datasets and JSON text. Class methods only.
class TJSONDB
{
public:
    TJSONDB() = delete;

    // {"data":[...]}: per record the non-empty string fields and the non-zero money
    // fields, all as strings; empty text when no record has any.
    static QString FilterValuesIsZeroData(TClientDataSet& cdsData);
    // Appends one record per element of "data"; a member without a field raises the
    // field-not-found error (records appended before it stay). Malformed text raises.
    static bool ZeroDataToCds(const QString& aValues, TClientDataSet& cdsData);
    // The current record as one object of field texts; "{}" without fields.
    static QByteArray ClientDataSetCurrentToJSON(TClientDataSet& srcCDS);
    // All records as an array of objects; "[]" when empty. The cursor ends after the last.
    static QByteArray ClientDataSetToJSON(TClientDataSet& srcCDS);
    // Loads an array of objects; creates string fields of 100 from the first object's
    // members when the target has none. False for "[]" and when loading fails; raises
    // when the text is not an array of objects.
    static bool JsonToCDS(const QString& jsonArr, TClientDataSet& dstCDS);
    // The same, raising every failure; nothing happens for "[]".
    static void JsonToClientDataSet(const QString& jsonArr, TClientDataSet& dstCDS);
};
