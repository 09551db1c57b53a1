#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QString>

// "资料卡": one data card in its editor and the list of the browser with its birthday
// filter. The windows put what was typed into the row before asking.
class TDyeBurnLogic
{
public:
    int AutoID = -1;
    QString UserID;
    QString ShopID;
    TClientDataSet cdsDyeBurn{QStringLiteral("cdsDyeBurn")};
    TClientDataSet cdsVMember{QStringLiteral("cdsVMember")};

    // Loads the card aAutoID; a negative id starts a new one (today, the user, 0, the shop).
    void Load(int aAutoID);
    // The member of the typed card number; false when there is none. While the card is
    // edited its name and numbers follow the member.
    bool LookupMember(const QString& aClientID);

    enum class TStep
    {
        Saved,
        Unchanged,
        Refused, // "有错误产生，请检查！" + the server's message
    };
    // "保存(&S)": the key of a new card, the save; afterwards a new card's editor starts the
    // next one and a changed card is read again. A refused save keeps the changes pending.
    TStep Save(QString& oMessage);

    // The list of the period and shops (unchecked bounds "1900-01-01" and "3000-01-01").
    static OleVariant List(const QString& aStart, const QString& aEnd, const QString& aShops);
    static bool Delete(int aAutoID, QString& oMessage);
    // The birthday filter's row test: a date of birth whose month and day lie in the range,
    // both ends included; the range runs over the turn of the year when its end comes first.
    static bool BornInRange(const QDate& aBorn, const QDate& aStart, const QDate& aEnd);
};
