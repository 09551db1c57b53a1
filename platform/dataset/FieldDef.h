#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The field types of client datasets. The names are the ones every business
// routine is written with, so they stay unscoped like the rest of the dataset API.
enum TFieldType : quint8 {
    ftUnknown,
    ftString,     // ANSI text; Size counts GBK bytes
    ftWideString, // UTF-16 text; Size counts characters
    ftInteger,
    ftSmallint,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency, // kept as Currency (4 decimals), never as a double
    ftFMTBcd,   // fixed decimal of Precision digits, Size after the point
    ftDateTime,
    ftDate,
    ftTime,
    ftBlob,
    ftMemo,
};

enum TFieldKind : quint8 { fkData, fkCalculated, fkLookup, fkInternalCalc, fkAggregate };

// One field definition: enough to create the field, to check a packet against it
// and to carry the field's settings through a packet.
struct TFieldDef
{
    QString Name;
    TFieldType DataType = ftString;
    // Text: the largest length (GBK bytes for ftString, characters otherwise); 0 is
    // unlimited. ftFMTBcd: the digits after the point (as Delphi's Size).
    int Size = 0;
    int Precision = 0; // ftFMTBcd: all digits; 0 takes the default (18)
    bool Required = false;
    TFieldKind FieldKind = fkData;

    QString DefaultExpression; // value given to a new row, as text ("0", "'1'", "100")
    QString DisplayLabel;
    QString DisplayFormat;
    QString EditMask;
    // The JSON key of the field for the online services; the property keeps its
    // historical name because the catalogue and the routines say so.
    QString ConstraintErrorMessage;

    // Look-up fields: the row of LookupDataSet whose LookupKeyFields equal this
    // row's KeyFields gives LookupResultField. The data set itself is bound at run time.
    QString LookupDataSetName;
    QString KeyFields;
    QString LookupKeyFields;
    QString LookupResultField;
    bool LookupCache = true;

    // Aggregate fields: "sum(F_A-F_B)", "count(*)", "avg(F_A)".
    QString Expression;

    bool isStored() const { return FieldKind == fkData || FieldKind == fkInternalCalc; }
    // Decimals a ftFMTBcd value is stored with (at least the Currency's four).
    int storeScale() const { return Size > 4 ? Size : 4; }
    int bcdPrecision() const { return Precision > 0 ? Precision : 18; }

    friend bool operator==(const TFieldDef&, const TFieldDef&) = default;
};

using TFieldDefList = std::vector<TFieldDef>;

// The short notation the dataset catalogue is written in, one field after another,
// separated by ", ":
//   F_ID S10*            ANSI text of 10 bytes, required
//   F_NAME W20           wide text
//   F_AMOUNT N9.2*=1     decimal 9.2, required, default 1
//   F_TYPE I16=0, F_X I, F_C C, F_D DT, F_E D, F_F T, F_G B, F_H M, F_L BOOL, F_R F
//   F_Money C (calculated)          F_Sel W2 (internal calc)
//   F_Name S20 (look-up cdsVGoods.F_NAME by F_GOODSID=F_ID) {goodsName}
//   F_Total AGG=0 (aggregate sum(F_A-F_B))
// A name in braces is the JSON name. Throws EDatabaseError on text it cannot read.
TFieldDefList parseFieldDefs(QStringView text);
