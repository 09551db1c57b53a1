#pragma once

#include "Currency.h"
#include "KivPay.h"
#include "OleVariant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// The mobile payment of one classic bill as this station keeps it ("MicroPayTmp.Dat" beside
// the program) from its first attempt until the checkout it pays is stored: the scan-to-pay
// record's id (which is also the pay service's request id, so a repeated attempt never
// charges twice), the order once paid, and whether the record reached the server. A refused
// checkout therefore finds the guest's payment again instead of collecting a second time.
struct TMicroPayKept
{
    QString BillKey;    // the bill's receive ids, sorted, joined with ","
    QString MicroPayID; // T_MicroPay F_ID
    QString RequestId;  // the pay service's request id of the current attempt
    int Attempt = 0;    // attempts refused by the service (each refusal takes a new id)
    bool Paid = false;
    bool Stored = false; // the T_MICROPAY record is on the server
    TKivPayInfo Info;

    static TMicroPayKept Load(const QString& aFolder, const QString& aBillKey);
    void Save(const QString& aFolder) const;
    static void Remove(const QString& aFolder, const QString& aMicroPayID);
    static QString BillKeyOf(QStringList aReceiveIDs);

    // A new id for the shop's scan-to-pay record, from the server's numbering.
    static QString NewMicroPayID();
    // The scan-to-pay record's change stored; oErrors 0 when it was.
    static void StoreRecord(const OleVariant& aDelta, int& oErrors, QString& oMessage);
};
