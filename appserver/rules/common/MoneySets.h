#pragma once

#include "store/DeltaSave.h"

#include "Currency.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class Store;
class TClientDataSet;

// Money sets the server builds itself from stored rows (taking a checkout back, settling a
// credit), edited as a station edits its datasets, so that they go through the one money
// routine with the same old-value checks as a station's set.
namespace MoneySets {

// The named columns of the rows of table the fixed condition selects, in a dataset to edit;
// its delta is the set's row for that table.
std::unique_ptr<TClientDataSet> rowsOf(Store& store, const QString& table,
                                       const QStringList& columns, const QString& where,
                                       const QVariantList& binds);

// Appends the dataset's changes as the set's row for the table; nothing when it has none.
void add(QList<DeltaSave::ChangeSetRow>& set, const QString& table, const TClientDataSet& rows);

// The balance-log rows of a set made by the server.
class LogRows
{
public:
    LogRows();
    ~LogRows();
    LogRows(const LogRows&) = delete;
    LogRows& operator=(const LogRows&) = delete;

    // One change of the member's spendable money, stamped now, its id the balance log's
    // next for the shop.
    void add(Store& store, const QString& memberId, Currency oldMoney, Currency curMoney,
             const QString& action, const QString& keyId, const QString& shopId,
             const QString& userId, const QString& remark = {});
    const TClientDataSet& rows() const { return *m_rows; }

private:
    std::unique_ptr<TClientDataSet> m_rows;
};

} // namespace MoneySets
