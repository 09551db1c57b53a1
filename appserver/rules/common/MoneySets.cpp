/*
 * Prepares rows in memory for a later save: rowsOf loads existing rows for editing, LogRows
 * gathers new balance log rows, and add moves a dataset's changes into a change set. The rows
 * themselves are not written to the store here; only the id counter is drawn on, by LogRows::add.
 */
#include "MoneySets.h"

#include "BillMarks.h"

#include "store/IdCounter.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace MoneySets {

std::unique_ptr<TClientDataSet> rowsOf(Store& store, const QString& table,
                                       const QStringList& columns, const QString& where,
                                       const QVariantList& binds)
{
    QList<const CatalogueField*> fields;
    for (const QString& c : columns) {
        const CatalogueField* found = nullptr;
        // Names match without regard to case, and an unknown column is refused before any query
        // runs. The fields keep the order of the caller's columns.
        for (const CatalogueField* f : BillMarks::tableFields(table))
            if (f->name.compare(c, Qt::CaseInsensitive) == 0)
                found = f;
        if (!found)
            throw EDatabaseError(u"表 %1 没有字段 %2"_s.arg(table, c));
        fields << found;
    }
    auto rows = std::make_unique<TClientDataSet>();
    // Rows are ordered by F_ID, so the table must have that column even when the caller does not
    // ask for it.
    rows->SetData(OleVariant(
        selectedPacket(store.database(), table, fields, where, binds, u"F_ID"_s)));
    return rows;
}

void add(QList<DeltaSave::ChangeSetRow>& set, const QString& table, const TClientDataSet& rows)
{
    // A dataset without changes adds no entry, so the set holds only tables that have something to
    // save.
    if (rows.ChangeCount() > 0)
        set.append({table, rows.Delta()});
}

LogRows::LogRows() : m_rows(std::make_unique<TClientDataSet>())
{
    // The fields must all be defined before CreateDataSet, which builds the empty dataset from
    // them.
    m_rows->AddFieldDef(u"F_ID"_s, ftString, 30, true);
    m_rows->AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    m_rows->AddFieldDef(u"F_MEMBERID"_s, ftString, 20);
    m_rows->AddFieldDef(u"F_OLDMONEY"_s, ftCurrency);
    m_rows->AddFieldDef(u"F_CURMONEY"_s, ftCurrency);
    m_rows->AddFieldDef(u"F_ACTION"_s, ftString, 50);
    m_rows->AddFieldDef(u"F_KEYID"_s, ftString, 30);
    m_rows->AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    m_rows->AddFieldDef(u"F_USERID"_s, ftString, 20);
    m_rows->AddFieldDef(u"F_REMARK"_s, ftString, 250);
    m_rows->CreateDataSet();
}

LogRows::~LogRows() = default;

void LogRows::add(Store& store, const QString& memberId, Currency oldMoney, Currency curMoney,
                  const QString& action, const QString& keyId, const QString& shopId,
                  const QString& userId, const QString& remark)
{
    // The counter the stations' ids of the balance log come from, so that none collide.
    const QString table = tableNameOf(T_MONEYLOG);
    const qint64 n = IdCounter::reserve(store, table, shopId, 1);
    // The key width is a minimum: with a width of 8, number 42 becomes "00000042", and shop "001"
    // makes the id "001-00000042"; a longer number is not cut.
    const QString number = u"%1"_s.arg(qlonglong(n), keyDigitsOf(table), 10, QChar(u'0'));
    TClientDataSet& d = *m_rows;
    d.Append();
    d.FieldByName(u"F_ID")->SetAsString(shopId.isEmpty() ? number : shopId + u'-' + number);
    d.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    d.FieldByName(u"F_MEMBERID")->SetAsString(memberId);
    d.FieldByName(u"F_OLDMONEY")->SetAsCurrency(oldMoney);
    d.FieldByName(u"F_CURMONEY")->SetAsCurrency(curMoney);
    d.FieldByName(u"F_ACTION")->SetAsString(action);
    d.FieldByName(u"F_KEYID")->SetAsString(keyId);
    d.FieldByName(u"F_SHOPID")->SetAsString(shopId);
    d.FieldByName(u"F_USERID")->SetAsString(userId);
    // Without a remark the field is left unassigned instead of being set to an empty text.
    if (!remark.isEmpty())
        d.FieldByName(u"F_REMARK")->SetAsString(remark);
    // Completes the appended row; the assignments above need the dataset to be in the insert state
    // that Append opened.
    d.Post();
}

} // namespace MoneySets
