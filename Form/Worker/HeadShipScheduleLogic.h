#pragma once

#include "RecordFormLogic.h"

#include <QHash>

#include <functional>

// "职务班次规则": per shop, the rotations added to the workers of a headship on a shift
// ("排第 N 轮之后自动附加 M 轮", from an activation time on). The rows of the chooser's shop
// are listed; new rows carry temporary keys and take the shop's keys (table 128) at the save.
class THeadShipScheduleLogic : public TRecordEditorLogic
{
public:
    THeadShipScheduleLogic();
    // The chooser's shop; empty when none is chosen.
    std::function<QString()> Shop;
    // The lookups' lists: the queueing headships, the shop's shifts, the shops.
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};
    TClientDataSet cdsSchedule{QStringLiteral("cdsSchedule")};
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};

    // An activation time as the rule keeps it: "HH:mm:ss" (an "H:mm" typed is completed);
    // empty for no time; a null string for a text that is no time of day.
    static QString ActiveTime(const QString& aTyped);

protected:
    OleVariant LoadRows() override;
    TSaveAnswer SaveRows(const OleVariant& aDelta) override;
    void FillDefaults(TClientDataSet& aRows) override;
    void GiveKeys() override;
    QString Refusal() override;
    void RowsLoaded() override;

private:
    QString chosenShop() const;
    QHash<QString, QString> m_headShipNames;
    QHash<QString, QString> m_scheduleNames;
};
