#pragma once

#include "dataset/ClientDataSet.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What the promotion windows ("促销活动管理", "促销活动编辑") and the spend-and-save windows
// ("满减活动管理", "满减活动编辑") decide: the records, their card-type lists, their saves
// and deletes. The checkout reads the records; these windows only keep them.
class TPromotionLogic
{
public:
    TPromotionLogic();

    TClientDataSet cdsPromotion{QStringLiteral("cdsPromotion")};
    TClientDataSet cdsPromotions{QStringLiteral("cdsVPromotion")};
    TClientDataSet cdsCardType{QStringLiteral("cdsCardType")};
    TClientDataSet cdsManJian{QStringLiteral("cdsManJian")};
    TClientDataSet cdsManJians{QStringLiteral("cdsManJians")};

    QString ShopID;

    // One discount class of a promotion: its take-part flag, its discount, its caption
    // (the class name of the system parameters) and whether the shop shows it.
    struct TRebateClass
    {
        QString UseField;
        QString RebateField;
        QString Caption;
        bool Visible = true;
    };
    static QList<TRebateClass> RebateClasses();
    // The participation modes of F_REBATEMODE and F_VIPMODE, by value.
    static const QStringList& ModeTexts();

    // The card types in use; those of the station's shop and of every shop unless
    // aAllShops (right 151).
    void LoadCardTypes(bool aAllShops);
    // "id name" of every card type, the id as short text, for the check list.
    QList<std::pair<QString, QString>> CardTypeItems();

    // The card types a stored list ";id;id;" names: matched on the id wrapped in
    // semicolons, so that "01" is not taken for "010".
    static QSet<QString> TickedCardTypes(const QString& aStored, const QStringList& aIDs);
    // The stored list of the ticked ids: null (an empty text) for none.
    static QString StoredCardTypes(const QStringList& aTicked);
    // The check-list text (ids joined by ";") that does not fit with its two semicolons.
    static bool TooManyCardTypes(const QString& aCheckListText);
    // The names of the card types a stored list names, joined by "|".
    QString CardTypeNames(const QString& aStored);

    // The promotion aID, or a new one with its defaults for "-1".
    void LoadPromotion(const QString& aID);
    enum class SaveStep
    {
        TooManyCardTypes, // "促销活动适用的卡类型过多！\n请设置为多个促销活动"
        NoName,           // "活动名称不能为空！"
        Unchanged,        // nothing sent, nothing shown
        Refused,          // "保存信息时产生错误，请检查！" + the server's message
        Saved,
    };
    // The promotion with the ticked card types: a new one takes a server id of the shop.
    SaveStep SavePromotion(const QStringList& aTickedCardTypes, QString& oMessage);
    // The promotions of the station's shop, or of every shop (right 23).
    void LoadPromotions(bool aAllShops);
    bool DeletePromotion(const QString& aID, QString& oMessage);

    // The spend-and-save offer aID, or a new one for "-1".
    void LoadManJian(const QString& aID);
    SaveStep SaveManJian(QString& oMessage);
    void LoadManJians(bool aAllShops);
    bool DeleteManJian(const QString& aID, QString& oMessage);

    // "返优惠活动参数设置": the station shop's parameter rows.
    TClientDataSet cdsParameter{QStringLiteral("cdsShopWorkerQueueParameter")};
    void LoadRebateParameters();
    // The four rebate parameters as shown; a row the shop lacks is left out. Unchanged:
    // nothing is sent. Saved: the rows and the shop parameter record are loaded again.
    SaveStep SaveRebateParameters(bool aEnabled, const QString& aStart, const QString& aEnd,
                                  const QString& aTimeNode, QString& oMessage);
};
