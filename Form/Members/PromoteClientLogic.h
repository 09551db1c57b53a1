#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// "会员卡升级": the members the shops' promote plans qualify (the server decides who), and
// their upgrade to the plan's card type, one server call per member with its upgrade log
// row. A member refused (not found, an unknown card type, changed meanwhile) is reported
// and skipped; the others go on.
class TPromoteClientLogic
{
public:
    TPromoteClientLogic();
    ~TPromoteClientLogic();

    TClientDataSet cdsPromoteClient{QStringLiteral("cdsPromoteClient")};
    TClientDataSet cdsPromotePlan{QStringLiteral("cdsPromotePlan")};
    TClientDataSet cdsCardType{QStringLiteral("cdsCardType")};
    TClientDataSet& cdsClient() { return *m_client; }
    TClientDataSet cdsPromoteLog{QStringLiteral("cdsPromoteLog")};

    // Unattended: the log rows are marked automatic (F_ISAUTO 1).
    bool IsAutoPromote = false;
    // The station's shop and the logged-in user, stamped on the log rows.
    QString ShopID;
    QString UserID;

    // The card types from the shared dataset, read first when it is closed.
    void LoadCardTypes();
    // The plans and the candidates of the shops (ids, unquoted).
    void LoadPlans(const QStringList& aShops);
    void LoadCandidates(const QStringList& aShops);
    // The card type's name, else the id.
    QString CardTypeName(const QString& aID);

    struct TRunResult
    {
        int upgraded = 0;
        int refused = 0;
    };
    // Upgrades every candidate from the first; each refusal goes to aReport with its text.
    // A failing call (the server lost) raises and ends the run there; the members upgraded
    // before stay upgraded.
    TRunResult UpgradeAll(const std::function<void(const QString&)>& aReport);

private:
    bool upgradeOne(const QString& aClientID, const QString& aFromType, const QString& aToType,
                    QString& oMessage);
    std::unique_ptr<TClientDataSet> m_client;
};
