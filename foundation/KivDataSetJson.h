#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class TClientDataSet;

// Rows of a client dataset as the online platform's JSON and back. A field's key is its
// JSON key (TField::JsonName: its own, else the name without "F_" in lower case);
// calculated and look-up fields are left out; a null value is JSON null. Amounts are
// numbers, dates "yyyy-MM-dd HH:mm:ss", Booleans true/false, binary fields base64 text.

// The current row (an empty object for a closed or empty dataset).
QJsonObject DataSetToJsonObject(const TClientDataSet& aDataSet);
QString DataSetToJsonObjectText(const TClientDataSet& aDataSet);
// Every row, in order; the cursor stays where it was.
QJsonArray DataSetToJsonArray(TClientDataSet& aDataSet);
QString DataSetToJsonArrayText(TClientDataSet& aDataSet);

// Append one row per object: a key fills the field whose JSON key it is, or "F_" + key,
// without regard to case; unknown keys are ignored, null leaves the field null. The change
// log is merged afterwards, so the rows count as read. A value the field cannot hold
// raises EConvertError naming the key, and nothing of that call stays appended.
void JsonObjectToDataSet(TClientDataSet& aDataSet, const QJsonObject& aObject);
void JsonArrayToDataSet(TClientDataSet& aDataSet, const QJsonArray& aArray);
// The same from text; text that is not a JSON object (array) raises EConvertError
// "非法的返回内容" (a reply of the wrong kind is no empty answer).
void LoadDataSetFromJsonObject(TClientDataSet& aDataSet, const QString& aText);
void LoadDataSetFromJsonArray(TClientDataSet& aDataSet, const QString& aText);
