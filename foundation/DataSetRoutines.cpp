/*
 * Works directly on the caller's datasets through free functions that keep no state between calls.
 * Loading runs through loadData, which drops the filter, replaces the rows and turns an Exception
 * into a log line and false. Walks and look-ups move the cursor, and several of them switch off or
 * erase the filter, so a caller that needs its row or filter afterwards must restore it. The text
 * helpers at the end touch no dataset.
 */
#include "DataSetRoutines.h"

#include "DateTime.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "dataset/ClientDataSet.h"

#include <QUuid>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

void logError(const QString& text)
{
    TKivLogger::Log(SynLogLevel::sllError, text);
}

// The filter goes first because its text may name fields the new packet lacks. Close comes before
// the data is checked, so a value refused as no packet leaves the dataset closed and unfiltered
// instead of showing its old rows.
bool loadData(TClientDataSet* aDataSet, const OleVariant& aData, const QString& logText)
{
    try {
        if (!aDataSet)
            throw EDatabaseError(u"数据集为空"_s);
        aDataSet->SetFilter(QString());
        aDataSet->SetFiltered(false);
        aDataSet->Close();
        if (!aData.isPacket() && aData.toBytes().isEmpty())
            throw EConvertError(u"数据不是数据包"_s);
        aDataSet->SetData(aData);
        aDataSet->Open();
        return true;
    } catch (const Exception& e) {
        logError(logText + e.message());
        return false;
    }
}

void applyFilter(TClientDataSet* aDataSet, const QString& aFilter)
{
    aDataSet->SetFiltered(false);
    aDataSet->SetFilter(aFilter);
    aDataSet->SetFiltered(true);
}

} // namespace

// A null dataset passes through to loadData, which logs it and returns false. Controls stay
// disabled across the close and reopen, so bound views don't follow the state in between.
bool FillCdsData(TClientDataSet* aDataSet, const OleVariant& aData)
{
    if (aDataSet)
        aDataSet->DisableControls();
    const bool ok = loadData(aDataSet, aData, u"Error When FillCdsData "_s);
    if (aDataSet)
        aDataSet->EnableControls();
    return ok;
}

bool SetCdsData(TClientDataSet* aDataSet, const OleVariant& aData)
{
    return loadData(aDataSet, aData, u"Error When SetData "_s);
}

bool CdsHasRecords(const TClientDataSet* aDataSet)
{
    return aDataSet && aDataSet->Active() && aDataSet->RecordCount() > 0;
}

void CdsDisableControls(TClientDataSet* aDataSet)
{
    if (aDataSet)
        aDataSet->DisableControls();
}

void CdsEnableControls(TClientDataSet* aDataSet)
{
    if (aDataSet)
        aDataSet->EnableControls();
}

void SetCdsControls(TClientDataSet* aDataSet, bool aEnable)
{
    if (!aDataSet)
        return;
    if (aEnable) {
        if (aDataSet->ControlsDisabled())
            aDataSet->EnableControls();
    } else if (!aDataSet->ControlsDisabled()) {
        aDataSet->DisableControls();
    } else {
        // Already disabled: one nesting level is taken off, as the callers pair the calls.
        aDataSet->EnableControls();
    }
}

// With a source, aDataSet takes over its structure but no rows, and errors reach the caller.
// Without one, it is recreated empty on its own structure and an Exception is only logged.
void ClearCds(TClientDataSet* aDataSet, TClientDataSet* aSource)
{
    SynLogScope scope(u"ClearCds"_s);
    if (aSource) {
        TFieldDefList defs;
        for (int i = 0; i < aSource->FieldCount(); ++i) {
            const TField* f = aSource->Field(i);
            // Stored and internally calculated fields both become plain data fields, so the copy
            // can hold calculated values without the calculation; other kinds are left out.
            if (f->FieldKind() == fkData || f->FieldKind() == fkInternalCalc) {
                TFieldDef d = f->Def();
                d.FieldKind = fkData;
                // The message is taken out of the definition and put back below for data fields
                // only, so a former calculated field ends up without one.
                d.ConstraintErrorMessage.clear();
                defs.push_back(d);
            }
        }
        if (defs.empty())
            defs = aSource->FieldDefs();
        aDataSet->Close();
        aDataSet->ClearFields();
        aDataSet->FieldDefs() = defs;
        aDataSet->CreateDataSet();
        // The JSON names of data fields go with the structure.
        for (int i = 0; i < aSource->FieldCount(); ++i) {
            const TField* f = aSource->Field(i);
            if (f->FieldKind() == fkData && !f->ConstraintErrorMessage().isEmpty())
                if (TField* target = aDataSet->FindField(f->FieldName()))
                    target->SetConstraintErrorMessage(f->ConstraintErrorMessage());
        }
        return;
    }
    try {
        if (aDataSet->HasPersistentFields() || !aDataSet->FieldDefs().empty() || aDataSet->FieldCount() > 0) {
            // Fields exist without definitions: they are copied into FieldDefs before Close, while
            // they are still there to read.
            if (!aDataSet->HasPersistentFields() && aDataSet->FieldDefs().empty()) {
                TFieldDefList defs;
                for (int i = 0; i < aDataSet->FieldCount(); ++i)
                    defs.push_back(aDataSet->Field(i)->Def());
                aDataSet->FieldDefs() = defs;
            }
            aDataSet->Close();
            aDataSet->CreateDataSet();
        }
    } catch (const Exception& e) {
        logError(u"ClearCDS:"_s + e.message());
    }
}

void SetCdsFilter(TClientDataSet* aDataSet, const QString& aFilter)
{
    if (aFilter.isEmpty()) {
        ClearCdsFilter(aDataSet);
        return;
    }
    try {
        applyFilter(aDataSet, aFilter);
    } catch (const Exception& e) {
        logError(u"F:"_s + aFilter + u"  ERR:"_s + e.message());
        aDataSet->SetFiltered(false);
    }
}

void SetCdsFilterQuiet(TClientDataSet* aDataSet, const QString& aFilter)
{
    // This exit comes before DisableControls, so the disable below stays matched by the enable at
    // the end.
    if (aFilter.isEmpty()) {
        ClearCdsFilter(aDataSet);
        return;
    }
    aDataSet->DisableControls();
    try {
        applyFilter(aDataSet, aFilter);
    } catch (const Exception& e) {
        logError(e.message());
        aDataSet->SetFiltered(false);
    }
    aDataSet->EnableControls();
}

void ClearCdsFilter(TClientDataSet* aDataSet)
{
    aDataSet->SetFilter(QString());
    aDataSet->SetFiltered(false);
}

// Reads only the rows the current filter lets through and leaves the cursor past the last one.
// Blank fields add one empty entry.
QStringList GetFieldValueList(TClientDataSet* aDataSet, const QString& aFieldName)
{
    QStringList list;
    if (!aDataSet || !aDataSet->Active())
        return list;
    TField* f = aDataSet->FieldByName(aFieldName);
    for (aDataSet->First(); !aDataSet->Eof(); aDataSet->Next())
        list << f->AsString().trimmed();
    // A sorted string list compares without case, as the stations' lists do.
    std::sort(list.begin(), list.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // std::unique drops only neighbours, so it relies on the sort above using the same case-blind
    // comparison: "b2", "A1" and "a1 " become two entries.
    list.erase(std::unique(list.begin(), list.end(),
                           [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }),
               list.end());
    return list;
}

// Takes the highest numeric code plus one and pads it to the longest numeric code seen: "0007" and
// "0012" give 13, then "0013", while "999" gives "1000". Texts that aren't whole numbers are
// skipped and don't count towards the width; with no numeric code the result is "1".
QString GetNextNumericCode(TClientDataSet* aDataSet, const QString& aFieldName)
{
    qint64 maxValue = 0;
    qsizetype maxLength = 0;
    TField* f = aDataSet->FieldByName(aFieldName);
    for (aDataSet->First(); !aDataSet->Eof(); aDataSet->Next()) {
        const QString text = f->AsString();
        bool ok = false;
        const qint64 v = text.toLongLong(&ok);
        if (!ok)
            continue;
        maxValue = std::max(maxValue, v);
        maxLength = std::max(maxLength, text.size());
    }
    QString next = QString::number(maxValue + 1);
    if (next.size() < maxLength)
        next = next.rightJustified(maxLength, u'0');
    return next;
}

// Swaps the order values of the current row and its neighbour. The first row can't go up, nor the
// last one down.
void MoveRecordOrder(TClientDataSet* aDataSet, bool aUp, const QString& aKeyField,
                     const QString& aOrderField)
{
    if (!aDataSet || !aDataSet->Active() || aDataSet->RecordCount() == 0)
        return;
    if ((aUp && aDataSet->RecNo() == 1) || (!aUp && aDataSet->RecNo() == aDataSet->RecordCount()))
        return;
    aDataSet->DisableControls();
    try {
        // Both keys and both numbers are read before anything is written. With orders 3 and 4 and
        // a move down, the neighbour gets 3 and the current row 4.
        const OleVariant firstKey = aDataSet->FieldByName(aKeyField)->Value();
        const int firstOrder = aDataSet->FieldByName(aOrderField)->AsInteger();
        if (aUp)
            aDataSet->Prior();
        else
            aDataSet->Next();
        const OleVariant otherKey = aDataSet->FieldByName(aKeyField)->Value();
        const int otherOrder = aDataSet->FieldByName(aOrderField)->AsInteger();
        aDataSet->Locate(aKeyField, otherKey);
        aDataSet->Edit();
        aDataSet->FieldByName(aOrderField)->SetAsInteger(firstOrder);
        aDataSet->Post();
        // Located by key again because the Post may have moved rows when the dataset is sorted by
        // the order field; a relative step could then land on the wrong row.
        aDataSet->Locate(aKeyField, firstKey);
        aDataSet->Edit();
        aDataSet->FieldByName(aOrderField)->SetAsInteger(otherOrder);
        aDataSet->Post();
        aDataSet->Locate(aKeyField, firstKey);
    } catch (...) {
        aDataSet->EnableControls();
        throw;
    }
    aDataSet->EnableControls();
}

// The item's own value is the default; the first matching period replaces it, so the row order in
// aPeriods decides when periods overlap. The datasets used come back unfiltered.
int GetGoodsStartTimes(const QString& aGoodsID, const QString& aTime, TClientDataSet* aGoods,
                       TClientDataSet* aPeriods, bool aIsUserGoodsTime)
{
    int result = 0;
    if (aGoods) {
        aGoods->SetFiltered(false);
        aGoods->SetFilter(QString());
        aGoods->Locate(u"F_ID"_s, OleVariant(aGoodsID));
        result = aGoods->FieldByName(u"F_STARTTIMES")->AsInteger();
    }
    if (aIsUserGoodsTime && aPeriods) {
        aPeriods->SetFiltered(false);
        // Doubling the quotes keeps an ID that contains one inside its literal.
        aPeriods->SetFilter(u"F_GOODSID = '"_s + QString(aGoodsID).replace(u"'"_s, u"''"_s) + u'\'');
        aPeriods->SetFiltered(true);
        for (aPeriods->First(); !aPeriods->Eof(); aPeriods->Next()) {
            const QString start = aPeriods->FieldByName(u"F_STARPERIODTTIME")->AsString();
            const QString end = aPeriods->FieldByName(u"F_ENDPERIODTIME")->AsString();
            // Times compare as text, which needs zero-padded values of equal form. A start later
            // than the end crosses midnight: 22:00:00 to 02:00:00 matches 23:30:00 by the first
            // half and 01:00:00 by the second, but not 12:00:00. Both ends count as inside.
            const bool match = start > end
                                   ? ((aTime >= start && aTime <= u"23:59:59"_s) ||
                                      (aTime >= u"00:00:00"_s && aTime <= end))
                                   : (aTime >= start && aTime <= end);
            if (match) {
                result = aPeriods->FieldByName(u"F_STARTTIMES")->AsInteger();
                break;
            }
        }
        aPeriods->SetFiltered(false);
        aPeriods->SetFilter(QString());
    }
    return result;
}

// Reaching aMoney exactly counts as over. With no matching row the sum is 0, so the result is then
// true only when aMoney is 0 or less.
bool IsRecentConsumeOver(TClientDataSet* aDataSet, const QString& aReceiveID, int aMoney, int aMinutes)
{
    aDataSet->DisableControls();
    Currency sum;
    try {
        aDataSet->SetFiltered(false);
        // The cast makes the multiplication 64-bit, so a large minute count can't overflow int. 30
        // minutes at 14:10:00 gives 13:40:00.
        const TDateTime since = Clock::now().addSecs(-qint64(aMinutes) * 60);
        aDataSet->SetFilter(u"F_ENTERDATETIME >= '"_s +
                            since.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s) +
                            u"' and F_RECEIVEID = '"_s + QString(aReceiveID).replace(u"'"_s, u"''"_s) + u'\'');
        aDataSet->SetFiltered(true);
        TField* f = aDataSet->FieldByName(u"F_GATHERINGSUM");
        for (aDataSet->First(); !aDataSet->Eof(); aDataSet->Next())
            sum += f->AsCurrency();
    } catch (...) {
        aDataSet->SetFiltered(false);
        aDataSet->SetFilter(QString());
        aDataSet->EnableControls();
        throw;
    }
    aDataSet->SetFiltered(false);
    aDataSet->SetFilter(QString());
    aDataSet->EnableControls();
    return sum >= Currency(aMoney);
}

namespace {

bool usable(TClientDataSet* ds)
{
    return ds && ds->Active() && ds->RecordCount() > 0;
}

QString locateText(TClientDataSet* ds, const QString& keys, const std::vector<OleVariant>& values,
                   const QString& result)
{
    ds->SetFiltered(false); // look-ups switch the filter off, as the callers expect
    if (ds->Locate(keys, values))
        return ds->FieldByName(result)->AsString();
    return QString();
}

} // namespace

QString GetUserArchivesID(TClientDataSet* cdsWorkerNameList, const QString& aUserName,
                          const QString& aShopID)
{
    if (!usable(cdsWorkerNameList))
        return QString();
    return locateText(cdsWorkerNameList, u"F_ID;F_SHOPID"_s, {OleVariant(aUserName), OleVariant(aShopID)},
                      u"F_ARCHIVESID"_s);
}

// An ID that is already a F_MINISTERHEADSHIPID is returned unchanged. Otherwise it is looked up as
// a F_HEADSHIPID, within the shop when one is given; a miss there isn't retried without the shop.
QString GetMinisterHeadshipID(TClientDataSet* cdsMinisterHeadship, const QString& aHeadshipID,
                              const QString& aShopID)
{
    if (aHeadshipID.isEmpty() || !usable(cdsMinisterHeadship))
        return QString();
    cdsMinisterHeadship->SetFiltered(false);
    if (cdsMinisterHeadship->Locate(u"F_MINISTERHEADSHIPID"_s, OleVariant(aHeadshipID)))
        return aHeadshipID;
    if (!aShopID.isEmpty())
        return locateText(cdsMinisterHeadship, u"F_HEADSHIPID;F_SHOPID"_s,
                          {OleVariant(aHeadshipID), OleVariant(aShopID)}, u"F_MINISTERHEADSHIPID"_s);
    return locateText(cdsMinisterHeadship, u"F_HEADSHIPID"_s, {OleVariant(aHeadshipID)},
                      u"F_MINISTERHEADSHIPID"_s);
}

QString GetRecommendHeadshipIDs(TClientDataSet* cdsT_HEADSHIP)
{
    if (!usable(cdsT_HEADSHIP))
        return QString();
    QStringList ids;
    applyFilter(cdsT_HEADSHIP, u"F_TYPE = 1"_s);
    for (cdsT_HEADSHIP->First(); !cdsT_HEADSHIP->Eof(); cdsT_HEADSHIP->Next())
        ids << u'\'' + cdsT_HEADSHIP->FieldByName(u"F_ID")->AsString() + u'\'';
    ClearCdsFilter(cdsT_HEADSHIP);
    return ids.join(u',');
}

// With a shop, only F_SHOWID within that shop is tried. Without one, the code is tried as
// F_CARDID, then F_SHOWID, then F_ID, and the first match with a non-empty F_ID wins.
QString GetHandBrandID(TClientDataSet* cdsHandBrand, const QString& aCode, const QString& aShopID)
{
    if (aCode.isEmpty() || !usable(cdsHandBrand))
        return QString();
    if (!aShopID.isEmpty())
        return locateText(cdsHandBrand, u"F_SHOWID;F_SHOPID"_s, {OleVariant(aCode), OleVariant(aShopID)},
                          u"F_ID"_s);
    for (const QString& key : {u"F_CARDID"_s, u"F_SHOWID"_s, u"F_ID"_s}) {
        const QString id = locateText(cdsHandBrand, key, {OleVariant(aCode)}, u"F_ID"_s);
        if (!id.isEmpty())
            return id;
    }
    return QString();
}

bool IsInCommaList(const QString& aList, const QString& aItem)
{
    // Non-strict delimited text: commas, blanks and control characters separate;
    // double quotes group (a doubled quote inside stands for one).
    QStringList items;
    QString current;
    bool inQuotes = false;
    // Marks an item as begun even when it has no characters, so a quoted "" counts as an empty
    // item while the gap in a,,b does not.
    bool any = false;
    for (qsizetype i = 0; i < aList.size(); ++i) {
        const QChar c = aList[i];
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < aList.size() && aList[i + 1] == u'"') {
                    current += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                current += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
            any = true;
        } else if (c == u',' || c.unicode() <= u' ') {
            if (any || !current.isEmpty())
                items << current;
            current.clear();
            any = false;
        } else {
            current += c;
            any = true;
        }
    }
    if (any || !current.isEmpty())
        items << current;
    return items.contains(aItem, Qt::CaseInsensitive);
}

// Turns a,,it's into 'a','it''s': empty parts vanish, while blanks round an item stay. Empty input
// gives empty text.
QString QuoteCommaList(const QString& aList)
{
    QStringList out;
    for (const QString& item : aList.split(u',', Qt::SkipEmptyParts))
        out << u'\'' + QString(item).replace(u"'"_s, u"''"_s) + u'\'';
    return out.join(u',');
}

// QString::split with an empty separator would cut between the characters, so that case returns
// the whole text as one item. Empty parts are kept: a||b split at | gives three items.
QStringList SplitString(const QString& aText, const QString& aSeparator)
{
    if (aSeparator.isEmpty())
        return {aText};
    return aText.split(aSeparator);
}

// QString::left returns the whole text for a negative count, hence the lower bound of 0. The count
// is in UTF-16 units, so a common Chinese character counts as one, not two.
QString LeftStrDBCS(const QString& aText, int aCount)
{
    return aText.left(std::max(0, aCount));
}

OleVariant IfThenVariant(bool aCondition, const OleVariant& aTrue, const OleVariant& aFalse)
{
    return aCondition ? aTrue : aFalse;
}

// The text has 38 characters, braces and hyphens included, with the hex digits in upper case.
QString NewGuidString()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}
