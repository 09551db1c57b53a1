/*
 * Brings the local copy of a checkout's business data in line with the central data after a
 * checkout was changed or deleted. BringLocalCopyInLine acts only when the server is a middleware
 * and repeats ProcessLocalCheckOut while it fails and the cashier agrees. That method loads each
 * table from both sides, going from receives down to worker statistics, because the ids of one
 * level select the rows of the next. Reconcile makes each local dataset match its central one, and
 * all the changes go to the server in one call.
 */
#include "UpdateLocalCheckOutRuleUnt.h"

#include "GetSaveAllRule.h"
#include "Log4Kiv.h"
#include "MessageBox.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"

#include <QSet>

#include <exception>

#include <memory>

using namespace Qt::StringLiterals;

bool TUpdateLocalCheckOutRule::IsMiddleWare()
{
    return TCheckOutRuleClient().SeverIsMiddleWare();
}

// Answers true whether or not a log was written; without a middleware there is no local log to
// write.
bool TUpdateLocalCheckOutRule::CreateLocalBillLog(const QString& aCheckOutID,
                                                  const QString& aReceiveIDs,
                                                  const QString& aShopId, bool aIsChange)
{
    TCheckOutRuleClient proxy;
    if (proxy.SeverIsMiddleWare())
        proxy.CreateLocalBillLog(aCheckOutID, aReceiveIDs, aShopId,
                                 aIsChange ? u"改单"_s : u"删单"_s);
    return true;
}

// Builds the list for an SQL "in": A1 and B'2 become 'A1','B''2'. An empty list gives 'Default',
// because "in ()" is not valid SQL; the query then runs and finds only rows with that very id.
QString TUpdateLocalCheckOutRule::QuotedIds(const QStringList& aIds)
{
    QStringList quoted;
    for (const QString& id : aIds)
        quoted << u'\'' + QString(id).replace(u'\'', u"''"_s) + u'\'';
    return quoted.isEmpty() ? u"'Default'"_s : quoted.join(u',');
}

// aIds goes into the statement as it stands, so it has to be quoted and separated by commas
// already, as QuotedIds returns it.
QString TUpdateLocalCheckOutRule::InSql(const QString& aTable, const QString& aField,
                                        const QString& aIds)
{
    return u"SELECT * FROM "_s + aTable + u" WHERE "_s + aField + u" in ("_s + aIds + u')';
}

QStringList TUpdateLocalCheckOutRule::Ids(TClientDataSet& aCds)
{
    QStringList ids;
    for (aCds.First(); !aCds.Eof(); aCds.Next())
        ids << aCds.FieldByName(u"F_ID")->AsString();
    return ids;
}

// Works by F_ID in two steps: local rows missing centrally are deleted, then each central row is
// updated or added locally. With 1, 2, 3 local and 2, 3, 4 central, row 1 goes, 2 and 3 are
// compared and 4 is added. An empty central set therefore empties the local one.
void TUpdateLocalCheckOutRule::Reconcile(TClientDataSet& aLocal, TClientDataSet& aCentral)
{
    QSet<QString> central;
    for (aCentral.First(); !aCentral.Eof(); aCentral.Next())
        central.insert(aCentral.FieldByName(u"F_ID")->AsString());
    aLocal.First();
    while (!aLocal.Eof()) {
        if (central.contains(aLocal.FieldByName(u"F_ID")->AsString()))
            aLocal.Next();
        else
            aLocal.Delete();
    }
    // The fields both have, as pairs of (local, central).
    QList<std::pair<TField*, TField*>> shared;
    // A field that only one side has is left out, so the two tables need not have the same
    // columns.
    for (int i = 0; i < aLocal.FieldCount(); ++i)
        if (TField* c = aCentral.FindField(aLocal.Field(i)->FieldName()))
            shared.append(std::make_pair(aLocal.Field(i), c));
    for (aCentral.First(); !aCentral.Eof(); aCentral.Next()) {
        const OleVariant key = aCentral.FieldByName(u"F_ID")->Value();
        if (aLocal.Locate(u"F_ID"_s, key)) {
            bool differs = false;
            for (const auto& [l, c] : shared)
                differs = differs || l->Value() != c->Value();
            // An equal row is not opened for editing and so stays out of the change log; a table
            // without differences adds nothing to the save.
            if (!differs)
                continue;
            aLocal.Edit();
            for (const auto& [l, c] : shared)
                if (l->Value() != c->Value())
                    l->SetValue(c->Value());
            aLocal.Post();
            continue;
        }
        aLocal.Append();
        for (const auto& [l, c] : shared)
            if (!c->IsNull())
                l->SetValue(c->Value());
        // A required local field that got no central value is set to "0", so that the new row can
        // be posted.
        for (int i = 0; i < aLocal.FieldCount(); ++i) {
            TField* f = aLocal.Field(i);
            if (f->Required() && f->IsNull())
                f->SetAsString(u"0"_s);
        }
        aLocal.Post();
    }
}

// aReceiveIDs is expected as a quoted list, since it goes straight into the queries; CheckOutID is
// plain and gets quoted here. True means saved without errors, or nothing to save.
bool TUpdateLocalCheckOutRule::ProcessLocalCheckOut(const QString& aReceiveIDs,
                                                    const QString& CheckOutID, bool aIsChange)
{
    TCheckOutRuleClient proxy;
    const QString receives = aReceiveIDs.trimmed().isEmpty() ? QuotedIds({}) : aReceiveIDs;
    const auto load = [](TClientDataSet& cds, const OleVariant& data) { cds.SetData(data); };

    TClientDataSet serverReceive, localReceive, serverConsume, localConsume, serverWorker,
        localWorker, serverStat, localStat, serverStatH, localStatH, localCheckOut, localSynBill;
    load(serverReceive, proxy.LoadServerReceiveData(InSql(u"T_RECEIVE"_s, u"F_ID"_s, receives)));
    load(localReceive, proxy.LoadLocalReceiveData(InSql(u"T_RECEIVE"_s, u"F_ID"_s, receives)));
    // Applies to a change only. For a deletion without central receives the other branch runs, and
    // Reconcile removes the local receives and the rows that hang on them.
    if (serverReceive.IsEmpty() && aIsChange) {
        // The receives are open again: their checkout is all that changed.
        for (localReceive.First(); !localReceive.Eof(); localReceive.Next()) {
            localReceive.Edit();
            localReceive.FieldByName(u"F_CHECKOUTID")->Clear();
            localReceive.Post();
        }
    } else {
        Reconcile(localReceive, serverReceive);
        const auto pair = [&](TClientDataSet& server, TClientDataSet& local, const QString& table,
                              const QString& field, const QString& serverIds,
                              const QString& localIds) {
            load(server, proxy.LoadServerReceiveData(InSql(table, field, serverIds)));
            load(local, proxy.LoadLocalReceiveData(InSql(table, field, localIds)));
        };
        pair(serverConsume, localConsume, u"T_CONSUME"_s, u"F_RECEIVEID"_s, receives, receives);
        // Both id lists are taken before Reconcile deletes local rows. If C1 and C2 are local and
        // only C1 is central, the local workers of C2 are still loaded and, having no central
        // match, deleted. Taken afterwards, the list would lack C2 and its workers would be left
        // behind.
        const QString serverConsumeIds = QuotedIds(Ids(serverConsume));
        const QString localConsumeIds = QuotedIds(Ids(localConsume));
        Reconcile(localConsume, serverConsume);
        pair(serverWorker, localWorker, u"T_CONSUMEWORKER"_s, u"F_CONSUMEID"_s, serverConsumeIds,
             localConsumeIds);
        // Taken before Reconcile for the same reason, and used for both statistics tables.
        const QString serverWorkerIds = QuotedIds(Ids(serverWorker));
        const QString localWorkerIds = QuotedIds(Ids(localWorker));
        Reconcile(localWorker, serverWorker);
        pair(serverStat, localStat, u"T_WORKERQUEUESTATISTICS"_s, u"F_CONSUMEWORKERID"_s,
             serverWorkerIds, localWorkerIds);
        Reconcile(localStat, serverStat);
        pair(serverStatH, localStatH, u"T_WORKERQUEUESTATISTICS_H"_s, u"F_CONSUMEWORKERID"_s,
             serverWorkerIds, localWorkerIds);
        Reconcile(localStatH, serverStatH);
    }
    const QString checkout = QuotedIds({CheckOutID});
    load(localCheckOut,
         proxy.LoadLocalReceiveData(u"SELECT * FROM T_CHECKOUT WHERE F_ID = "_s + checkout));
    // The local checkout row is removed in both cases, for a changed checkout as well as a deleted
    // one.
    while (!localCheckOut.IsEmpty()) {
        localCheckOut.First();
        localCheckOut.Delete();
    }
    load(localSynBill, proxy.LoadLocalReceiveData(
                           u"SELECT * FROM T_SYN_BILL WHERE F_CHECKOUTID = "_s + checkout));
    // There may be no such row; nothing is marked then.
    if (!localSynBill.IsEmpty()) {
        localSynBill.First();
        localSynBill.Edit();
        localSynBill.FieldByName(u"F_ISHANDLE")->SetAsInteger(1);
        localSynBill.Post();
    }

    QList<std::pair<QString, OleVariant>> rows;
    const std::pair<QString, TClientDataSet*> tables[] = {
        {u"T_RECEIVE"_s, &localReceive},
        {u"T_CONSUME"_s, &localConsume},
        {u"T_CONSUMEWORKER"_s, &localWorker},
        {u"T_WORKERQUEUESTATISTICS"_s, &localStat},
        {u"T_WORKERQUEUESTATISTICS_H"_s, &localStatH},
        {u"T_CHECKOUT"_s, &localCheckOut},
        {u"T_SYN_BILL"_s, &localSynBill}};
    // Datasets that were not loaded, as when the receives were only reopened, are not active and
    // are passed over here.
    for (const auto& [table, cds] : tables)
        if (cds->Active() && cds->ChangeCount() > 0)
            rows.append({table, cds->Delta()});
    const OleVariant changeSet = TGetSaveAllRule::AppendTables(OleVariant(), rows);
    // No table had a change, so the local copy already matches and no save is needed.
    if (changeSet.isNull())
        return true;
    int errorCount = -1;
    QString message;
    proxy.SaveLocalBusinessData(changeSet, errorCount, message);
    return errorCount == 0;
}

// False comes back only when the cashier declines another try; without a middleware there is
// nothing to bring in line and the answer is true.
bool TUpdateLocalCheckOutRule::BringLocalCopyInLine(const QString& aReceiveIDs,
                                                    const QString& aCheckOutID, bool aIsChange)
{
    if (!IsMiddleWare())
        return true;
    // The central change is done whatever happens here: a failing call is one more failed
    // try the cashier may repeat, never an error that skips the report's steps after it.
    const auto tryOnce = [&] {
        try {
            return ProcessLocalCheckOut(aReceiveIDs, aCheckOutID, aIsChange);
        } catch (const std::exception& e) {
            LogInfo(u"TUpdateLocalCheckOutRule.ProcessLocalCheckOut "_s + aCheckOutID + u": "_s +
                    QString::fromUtf8(e.what()));
            return false;
        }
    };
    // Each yes runs the whole comparison again with freshly loaded data, so nothing from the
    // failed try is carried over.
    while (!tryOnce()) {
        if (MsgBox(u"更新本地营业数据失败,是否重新更新?"_s, MB::ICONQUESTION | MB::YESNO) != IDYES)
            return false;
    }
    return true;
}
