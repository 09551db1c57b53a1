/*
 * Holds the cashier's small helpers for change sets, quoting, filters and id lists. The four
 * append functions decide whether there is anything to send and share one row writer. Some
 * routines just forward to the program's common ones, so a change of rule belongs there. The
 * sorted list rests on a single binary search, which lookup, insertion and deletion all use and
 * which relies on the items staying in order.
 */
#include "Kiv.CashPro.Routines.h"

#include "DataSetRoutines.h"
#include "MoneyRounding.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace {

// A null aOperation marks the layout without an F_OPERATION field, which must then not be looked
// up. Passing a pointer keeps operation 0 distinct from "none".
void cprAppendRow(TClientDataSet& aChangeSet, const QString& aTableName, const OleVariant& aDelta,
               const int* aOperation)
{
    aChangeSet.Append();
    aChangeSet.FieldByName(u"F_Table")->SetAsString(aTableName);
    aChangeSet.FieldByName(u"F_Delta")->SetValue(aDelta);
    if (aOperation)
        aChangeSet.FieldByName(u"F_OPERATION")->SetAsInteger(*aOperation);
    aChangeSet.Post();
}

} // namespace

void AppendCdsDelta(TClientDataSet& aChangeSet, const QString& aTableName,
                    const TClientDataSet& aDataSet, int aOperation)
{
    if (aDataSet.ChangeCount() > 0)
        cprAppendRow(aChangeSet, aTableName, aDataSet.Delta(), &aOperation);
}

void AppendVariantDelta(TClientDataSet& aChangeSet, const QString& aTableName,
                        const OleVariant& aDelta, int aOperation)
{
    if (!aDelta.isNull())
        cprAppendRow(aChangeSet, aTableName, aDelta, &aOperation);
}

void AppendSaveAllDelta(TClientDataSet& aChangeSet, const QString& aTableName,
                        const TClientDataSet& aDataSet)
{
    if (aDataSet.ChangeCount() > 0)
        cprAppendRow(aChangeSet, aTableName, aDataSet.Delta(), nullptr);
}

void AppendSaveAllVariant(TClientDataSet& aChangeSet, const QString& aTableName,
                          const OleVariant& aDelta)
{
    if (!aDelta.isNull())
        cprAppendRow(aChangeSet, aTableName, aDelta, nullptr);
}

Currency RoundMoneyByModePro(int aMode, Currency aAmount)
{
    return RoundMoneyByMode(aMode, aAmount);
}

bool IsInCommaListPro(const QString& aList, const QString& aItem)
{
    return IsInCommaList(aList, aItem);
}

OleVariant IfThenVariantPro(bool aFlag, const OleVariant& aFirst, const OleVariant& aSecond)
{
    return IfThenVariant(aFlag, aFirst, aSecond);
}

void SetCdsFilterPro(TClientDataSet& aDataSet, const QString& aFilter)
{
    // Filtering is off while the text changes, so the new filter takes effect in one step when it
    // is switched on again.
    aDataSet.SetFiltered(false);
    aDataSet.SetFilter(aFilter);
    aDataSet.SetFiltered(true);
}

QString QuotedStr(const QString& aText)
{
    // Works on a copy, because replace changes the string in place.
    return u'\'' + QString(aText).replace(u"'"_s, u"''"_s) + u'\'';
}

QString QuotedFieldValue(const TField& aField)
{
    const QString text = aField.AsString();
    // Differs from QuotedStr, which turns an empty text into a pair of quotes; here the caller can
    // test for empty.
    return text.isEmpty() ? QString() : QuotedStr(text);
}

void LoadCdsFromData(const OleVariant& aData, std::unique_ptr<TClientDataSet>& ioDataSet)
{
    if (!ioDataSet)
        ioDataSet = std::make_unique<TClientDataSet>();
    ioDataSet->SetData(aData);
}

// Finds the first item not less than aItem; the result runs from 0 to the item count. With A, C, E
// and "d": mid 1 (C) is less, so low becomes 2; mid 2 (E) is not, so high becomes 2, and 2 is
// where "d" belongs.
int TSortedStrings::lowerBound(const QString& aItem) const
{
    qsizetype low = 0;
    qsizetype high = m_items.size();
    while (low < high) {
        const qsizetype mid = (low + high) / 2;
        if (QString::compare(m_items[mid], aItem, Qt::CaseInsensitive) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return int(low);
}

int TSortedStrings::IndexOf(const QString& aItem) const
{
    const int at = lowerBound(aItem);
    // The range test must come first: for an item beyond the last one the position equals the
    // count and may not be read.
    if (at < m_items.size() && QString::compare(m_items[at], aItem, Qt::CaseInsensitive) == 0)
        return at;
    return -1;
}

bool TSortedStrings::Delete(const QString& aItem)
{
    const int at = IndexOf(aItem);
    if (at < 0)
        return false;
    m_items.removeAt(at);
    return true;
}

bool TSortedStrings::Add(const QString& aItem)
{
    const int at = lowerBound(aItem);
    if (at < m_items.size() && QString::compare(m_items[at], aItem, Qt::CaseInsensitive) == 0)
        return false;
    // Inserting at the found position keeps the order the search needs. As case is ignored, adding
    // "ab" after "AB" keeps the first spelling.
    m_items.insert(at, aItem);
    return true;
}

QString TSortedStrings::DelimitedText() const
{
    // Sets a list of one empty item apart from an empty list, which gives an empty text.
    if (m_items.size() == 1 && m_items.first().isEmpty())
        return u"\"\""_s;
    QStringList parts;
    parts.reserve(m_items.size());
    for (const QString& item : m_items) {
        bool quote = item.contains(m_delimiter) || item.contains(u'"');
        if (!quote && !m_strictDelimiter) {
            for (const QChar c : item) {
                // Covers the blank and the control characters below it. With a comma, the items a
                // b and c,d give "a b","c,d"; under strict delimiting the first stays unquoted.
                if (c.unicode() <= u' ') {
                    quote = true;
                    break;
                }
            }
        }
        parts << (quote ? u'"' + QString(item).replace(u"\""_s, u"\"\""_s) + u'"' : item);
    }
    return parts.join(m_delimiter);
}

// An existing list is emptied, not replaced, so references to the object stay valid. Clear leaves
// the delimiter and the strict flag alone, so both are set each time.
void PrepareSortedStrings(QChar aDelimiter, std::unique_ptr<TSortedStrings>& ioList,
                          bool aStrictDelimiter)
{
    if (!ioList)
        ioList = std::make_unique<TSortedStrings>();
    else
        ioList->Clear();
    ioList->SetDelimiter(aDelimiter);
    ioList->SetStrictDelimiter(aStrictDelimiter);
}
