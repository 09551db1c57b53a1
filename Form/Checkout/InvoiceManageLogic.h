#pragma once

#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QString>

// "发票管理": the invoices a shop issues against a checkout, a receive or a member recharge.
// The callers set the business they open it from; from the main menu none is set and the
// shop's invoices of a period are listed.
class TInvoiceManageLogic
{
public:
    QString CheckOutID;
    QString ReceiveID;
    QString SupplementID;
    QString ClientID;
    QString ClientName; // filled on showing from the member of ClientID
    QString MoveTel;

    TClientDataSet cdsInvoice;

    // The period the window opens with: from 15 days before today at 00:00 to the end of
    // today.
    static std::pair<QDateTime, QDateTime> DefaultPeriod(const QDateTime& aNow);
    bool HasBusiness() const;

    // Showing: the member's name and mobile number when ClientID is set.
    void LoadMember();
    // "刷新": the invoices of the business whatever the period, else the shop's of the
    // period; voided ones hidden when asked.
    void Load(const QDateTime& aStart, const QDateTime& aEnd, bool aHideVoided);
    // "查找": the member of a card, name or phone; the list filtered to the member's invoices
    // and the member's id answered, or the filter removed and empty answered.
    QString FindMember(const QString& aText);
    void ClearFilter();

    // "新增": a new invoice of the user, now, the shop and the window's business.
    void Append(const QDateTime& aNow);
    // "编辑": the current invoice in edit mode; false without one.
    bool Edit();
    bool Editing() const;

    struct SaveResult
    {
        bool saved = false;
        QString notice;       // what the flashing panel shows
        bool nextNew = false; // continuous entry: the next new invoice starts at once
    };
    // "保存": a new invoice gets its id from the server first; aContinuous is noted for a new
    // one only.
    SaveResult Save(bool aContinuous);
    // "删除": the current invoice deleted and saved at once.
    SaveResult DeleteCurrent();
};
