#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QChar>
#include <QString>
#include <QStringList>

#include <memory>

class TClientDataSet;
class TField;

// Small stateless routines of the newer cashier, shared with the member payment rules of the
// checkout engine. None raises errors of its own: a failing dataset operation (a missing
// field, a closed dataset, a bad filter) reaches the caller.

// Change-set rows. A change set is a client dataset loaded from
// TGetSaveAllRule::GetCustomSaveStructure (F_Table, F_Delta, F_OPERATION) or from
// TGetSaveAllRule::GetSaveStructure (F_Table, F_Delta); one row carries one table's delta.
// Rows keep the order they are appended in.

// Custom layout: one posted row with the dataset's delta when it has changes, else nothing.
// The dataset's change log stays as it is (merging it after the save is the caller's).
void AppendCdsDelta(TClientDataSet& aChangeSet, const QString& aTableName,
                    const TClientDataSet& aDataSet, int aOperation);
// Custom layout: one posted row when the delta is not Null, even one without records.
void AppendVariantDelta(TClientDataSet& aChangeSet, const QString& aTableName,
                        const OleVariant& aDelta, int aOperation);
// The same two rules for the save-all layout, which has no operation code.
void AppendSaveAllDelta(TClientDataSet& aChangeSet, const QString& aTableName,
                        const TClientDataSet& aDataSet);
void AppendSaveAllVariant(TClientDataSet& aChangeSet, const QString& aTableName,
                          const OleVariant& aDelta);

// Money rounded to whole units by mode; the one rounding of the program (RoundMoneyByMode).
Currency RoundMoneyByModePro(int aMode, Currency aAmount);
// Whether aItem is one piece of the list text (commas, blanks and control characters
// separate, double quotes group), letter case ignored; never for an empty list.
bool IsInCommaListPro(const QString& aList, const QString& aItem);
OleVariant IfThenVariantPro(bool aFlag, const OleVariant& aFirst, const OleVariant& aSecond);
// Filtering off, the filter text set, filtering on; a bad filter raises the dataset's error,
// an empty text shows every row.
void SetCdsFilterPro(TClientDataSet& aDataSet, const QString& aFilter);
// The text in single quotes with inner quotes doubled, the SQL and filter quoting rule.
QString QuotedStr(const QString& aText);
// The field's text in single quotes with inner quotes doubled ("O'Neil" gives "'O''Neil'");
// empty for an empty text.
QString QuotedFieldValue(const TField& aField);
// Loads the packet into the dataset, which replaces its rows and change log; creates the
// dataset first when the pointer holds none.
void LoadCdsFromData(const OleVariant& aData, std::unique_ptr<TClientDataSet>& ioDataSet);

// A list of distinct ids kept in ascending order, as the cashier collects the ids of bills,
// lines and payments. Items compare without regard to letter case; adding one already there
// changes nothing.
class TSortedStrings
{
public:
    void Clear() { m_items.clear(); }
    // False when the item was there already.
    bool Add(const QString& aItem);
    // False when the item was not there.
    bool Delete(const QString& aItem);
    bool Contains(const QString& aItem) const { return IndexOf(aItem) >= 0; }
    int IndexOf(const QString& aItem) const;
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }
    const QString& operator[](int aIndex) const { return m_items[aIndex]; }
    const QStringList& Items() const { return m_items; }

    QChar Delimiter() const { return m_delimiter; }
    void SetDelimiter(QChar aDelimiter) { m_delimiter = aDelimiter; }
    bool StrictDelimiter() const { return m_strictDelimiter; }
    void SetStrictDelimiter(bool aStrict) { m_strictDelimiter = aStrict; }
    // The items joined by the delimiter. An item holding the delimiter or a double quote is
    // written in double quotes (inner quotes doubled); without strict delimiting so is one
    // holding a blank or a control character. A list of one empty item gives "\"\"".
    QString DelimitedText() const;

private:
    // The place where aItem stands or would stand.
    int lowerBound(const QString& aItem) const;

    QStringList m_items;
    QChar m_delimiter = u',';
    bool m_strictDelimiter = false;
};

// Makes the list ready to collect distinct ids: a new one when the pointer holds none, else
// the one it holds emptied; then the delimiter and strict flag given.
void PrepareSortedStrings(QChar aDelimiter, std::unique_ptr<TSortedStrings>& ioList,
                          bool aStrictDelimiter);
