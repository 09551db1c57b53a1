#pragma once

#include "RecordFormLogic.h"

#include <QString>

// "理疗方案": the physiotherapy schemes, their codes typed by the user; six of their fields
// hold names picked from lists (points, acupoints, body parts, meridians) joined by ",".
class TCaseHistoryLogic : public TRecordEditorLogic
{
public:
    TCaseHistoryLogic();

    // The list a picked field's names come from (null when it is not one of the six), and the
    // room the field has.
    static TClientDataSet* ListOf(const QString& aField);
    static int LengthOf(const QString& aField);
    // A picker's answer for the current row: "null" (cancelled) changes nothing; an empty
    // answer empties the field; names beyond the field's room are refused (oRefusal). True
    // when the field was written.
    bool StorePick(const QString& aField, const QString& aAnswer, QString& oRefusal);

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void RowsLoaded() override;
};

// "穴位管理": the points, edited in the shared points dataset so that other windows see the
// saved points at once; opening and closing load them again.
class TPointLogic : public TRecordEditorLogic
{
public:
    TPointLogic();

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void RowsLoaded() override;
};
