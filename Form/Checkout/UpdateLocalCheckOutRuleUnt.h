#pragma once

#include "ConstrastRule.h"

#include <QString>
#include <QStringList>

class TClientDataSet;

// Brings a shop's local database into line with the central one for a checkout the
// business-flow report changed ("改单", its bills open again) or deleted ("删单"), on a
// server that runs as the shop's local (middleware) server. Every change, deletions
// included, travels in one change set that the local server stores whole or not at all.
class TUpdateLocalCheckOutRule : public TConstrastRule
{
public:
    using TConstrastRule::TConstrastRule;

    // Whether the server the station talks to is a shop's local server.
    bool IsMiddleWare();
    // Notes the change in the local bill log when this is a local server; always true.
    bool CreateLocalBillLog(const QString& aCheckOutID, const QString& aReceiveIDs,
                            const QString& aShopId, bool aIsChange);
    // Reconciles the bill of aReceiveIDs (each id quoted, joined by ",") and its checkout;
    // true when the local server took every change. A failing call raises.
    bool ProcessLocalCheckOut(const QString& aReceiveIDs, const QString& CheckOutID,
                              bool aIsChange);
    // What the business-flow report runs after its central change: on a local server the
    // reconciliation, again as long as it fails and the cashier answers Yes to
    // "更新本地营业数据失败,是否重新更新?". True when the local copy is in line (or there is
    // none).
    bool BringLocalCopyInLine(const QString& aReceiveIDs, const QString& aCheckOutID,
                              bool aIsChange);

    // The ids quoted as SQL literals (embedded quotes doubled) and joined by ","; the quoted
    // word "Default", which matches no row, for none.
    static QString QuotedIds(const QStringList& aIds);
    // "SELECT * FROM " + table + " WHERE " + field + " in (" + ids + ")".
    static QString InSql(const QString& aTable, const QString& aField, const QString& aIds);
    // The F_ID values of a dataset's rows.
    static QStringList Ids(TClientDataSet& aCds);
    // Local rows against central ones by F_ID: local rows the central lacks are deleted,
    // rows both have take the central values, central rows the local lacks are appended
    // (a required local field the central row leaves empty gets "0"). The changes stay in
    // the local dataset's change log.
    static void Reconcile(TClientDataSet& aLocal, TClientDataSet& aCentral);
};
