#include "NewRowIds.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// Switches the controls off and sorts by a field the keys do not touch, so
// that writing a key moves no row under the walk; puts everything back on
// the way out.
class KeyingScope
{
public:
    KeyingScope(TClientDataSet& ds, QStringView keyField)
        : m_ds(ds), m_indexName(ds.IndexName()), m_indexFields(ds.IndexFieldNames())
    {
        m_ds.DisableControls();
        if (m_ds.FieldCount() < 2) {
            m_ds.EnableControls();
            throw EDatabaseError(u"计算自动编号时出错,只有一个字段"_s);
        }
        QString sortField;
        for (int i = 1; i < m_ds.FieldCount(); ++i) {
            const TField* f = m_ds.Field(i);
            if (f->FieldKind() == fkData && f->FieldName().compare(keyField, Qt::CaseInsensitive) != 0) {
                sortField = f->FieldName();
                break;
            }
        }
        m_ds.SetIndexFieldNames(sortField);
    }
    ~KeyingScope()
    {
        try {
            if (!m_indexName.isEmpty())
                m_ds.SetIndexName(m_indexName);
            else
                m_ds.SetIndexFieldNames(m_indexFields);
        } catch (...) {
            // A destructor never throws: the keys are given, only the order is lost.
            TKivLogger::Log(SynLogLevel::sllError, u"NewRowIds: the index could not be restored"_s);
        }
        m_ds.EnableControls();
    }
    KeyingScope(const KeyingScope&) = delete;
    KeyingScope& operator=(const KeyingScope&) = delete;

private:
    TClientDataSet& m_ds;
    QString m_indexName;
    QString m_indexFields;
};

int countInserted(TClientDataSet& ds)
{
    int n = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (ds.UpdateStatus() == usInserted)
            ++n;
    }
    return n;
}

// Calls f(k) on each inserted row in order, k from 1, with the row in edit state.
template <class F> void forEachInserted(TClientDataSet& ds, F f)
{
    int k = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (ds.UpdateStatus() != usInserted)
            continue;
        ds.Edit();
        try {
            f(++k);
            ds.Post();
        } catch (...) {
            ds.Cancel();
            throw;
        }
    }
}

QString keyFieldOf(int aKind)
{
    return aKind == 1 ? u"F_AUTOID"_s : u"F_ID"_s;
}

// Asked once per fill, only when a key needs it.
class MiddleWare
{
public:
    // Asked through the proxy that gave the keys, at its first use.
    explicit MiddleWare(TAutoIDRuleClient& aIds) : m_ids(aIds) {}
    bool is()
    {
        if (m_value < 0)
            m_value = m_ids.GetIsDataSnapMiddleWare() ? 1 : 0;
        return m_value == 1;
    }
    QString prefix() { return is() ? QString() : u"Z"_s; }

private:
    TAutoIDRuleClient& m_ids;
    int m_value = -1; // not asked yet
};

} // namespace

QString FormatKeyNumber(const QString& aFormat, qint64 n)
{
    static const QRegularExpression pattern(u"^%(0?)(\\d*)(?:\\.(\\d+))?d$"_s);
    const QRegularExpressionMatch m = pattern.match(aFormat);
    if (!m.hasMatch())
        throw EConvertError(u"无效的编号格式: "_s + aFormat);
    const int digits = m.captured(3).isEmpty() ? 0 : qMin(m.captured(3).toInt(), 30);
    const int width = m.captured(2).isEmpty() ? 0 : qMin(m.captured(2).toInt(), 30);
    QString text = QString::number(qAbs(n)).rightJustified(digits, u'0');
    if (n < 0)
        text.prepend(u'-');
    const QChar pad = !m.captured(1).isEmpty() && m.captured(3).isEmpty() ? u'0' : u' ';
    return text.rightJustified(width, pad);
}

QString DefaultKeyFormat(int aTable)
{
    return u"%.%1d"_s.arg(keyDigitsOf(tableNameOf(aTable)));
}

void FillNewAutoIDs(TClientDataSet& aDataSet, int aTable, int aKind)
{
    const KeyingScope scope(aDataSet, keyFieldOf(aKind));
    const int n = countInserted(aDataSet);
    if (n == 0)
        return;
    if (aKind == 1) {
        const int last = TAutoIDRuleClient().GetNewAutoID(aTable, n);
        forEachInserted(aDataSet, [&](int k) {
            aDataSet.FieldByName(u"F_AUTOID")->SetAsInteger(last - n + k);
        });
    } else if (aKind == 2) {
        TAutoIDRuleClient ids;
        forEachInserted(aDataSet, [&](int) {
            aDataSet.FieldByName(u"F_ID")->SetAsString(ids.GetNewStringID(aTable, 1));
        });
    }
}

void FillNewAutoIDsByShop(TClientDataSet& aDataSet, int aTable, int aKind,
                          const QString& aShopID, RpcClient* aConnection)
{
    const bool byShop = !aShopID.isEmpty();
    const KeyingScope scope(aDataSet, byShop ? u"F_ID"_s : keyFieldOf(aKind));
    const int n = countInserted(aDataSet);
    if (n == 0 || (!byShop && aKind != 1 && aKind != 2))
        return;
    int last = 0;
    QString format;
    TAutoIDRuleClient ids(aConnection);
    if (!byShop && aKind == 1)
        last = ids.GetNewAutoID(aTable, n);
    else
        last = ids.GetNewStringIDSByShop(aTable, n, 2, aShopID, format);
    if (format.isEmpty())
        format = DefaultKeyFormat(aTable);
    MiddleWare middleWare(ids);
    forEachInserted(aDataSet, [&](int k) {
        const qint64 number = qint64(last) - n + k;
        if (!byShop && aKind == 1) {
            aDataSet.FieldByName(u"F_AUTOID")->SetAsInteger(int(number));
            return;
        }
        QString key = FormatKeyNumber(format, number);
        if (byShop)
            key = aShopID + u'-' + key;
        if (!(byShop && aKind == 1))
            key.prepend(middleWare.prefix());
        aDataSet.FieldByName(u"F_ID")->SetAsString(key);
    });
}

QStringList NewShopStringIDs(int aTable, int aCount, const QString& aShopID)
{
    QStringList keys;
    if (aCount <= 0)
        return keys;
    QString format;
    TAutoIDRuleClient ids;
    const int last = ids.GetNewStringIDSByShop(aTable, aCount, 2, aShopID, format);
    if (format.isEmpty())
        format = DefaultKeyFormat(aTable);
    MiddleWare middleWare(ids);
    for (int k = 1; k <= aCount; ++k) {
        QString key = FormatKeyNumber(format, qint64(last) - aCount + k);
        if (!aShopID.isEmpty())
            key = aShopID + u'-' + key;
        keys << middleWare.prefix() + key;
    }
    return keys;
}

QString FitJoinID(const QString& aServerID, const QString& aShopID)
{
    // F_JOINID holds ten characters. The server's join id is "shop-number"; written as the
    // shop followed by the number, it reads like the group numbers the server makes when it
    // groups bills itself, from the same counter, so the two never meet.
    const QString prefix = aShopID + u'-';
    if (!aShopID.isEmpty() && aServerID.startsWith(prefix)) {
        bool ok = false;
        const qint64 n = aServerID.mid(prefix.size()).toLongLong(&ok);
        if (ok && n >= 0) {
            const QString digits = QString::number(n);
            const int width = cJoinIDSize - int(aShopID.size());
            if (width >= 4 && digits.size() <= width)
                return aShopID + digits.rightJustified(width, u'0');
            if (digits.size() <= cJoinIDSize)
                return digits;
        }
    } else if (!aServerID.isEmpty() && aServerID.size() <= cJoinIDSize) {
        return aServerID;
    }
    throw EConvertError(u"无法生成团体号: "_s + aServerID);
}

QString GetNewJoinID()
{
    return FitJoinID(TAutoIDRuleClient().GetNewJoinID(gShopID), gShopID);
}

QString GetNewShopStringID(int aTable)
{
    return TAutoIDRuleClient().GetNewStringIDByShop(aTable, gShopID);
}

bool IsDataSnapMiddleWare()
{
    return TAutoIDRuleClient().GetIsDataSnapMiddleWare();
}
