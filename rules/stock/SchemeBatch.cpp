/*
 * Turns item sequences into schemes held in memory and then into dataset rows. AddToSequence fills
 * the sequences without repeats, Refusal guards the two that may not be empty, Generate builds the
 * combinations and AppendRows writes them out. The caller's TKeys runs on through successive
 * Generate calls, so keys differ between batches until it is reset.
 */
#include "SchemeBatch.h"

#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace SchemeBatch {

QString Refusal(const QStringList& aA, const QStringList& aB)
{
    if (aA.isEmpty())
        return u"序列A不包含任何项目!"_s;
    if (aB.isEmpty())
        return u"序列B不包含任何项目!"_s;
    return {};
}

QList<TScheme> Generate(const QStringList& aA, const QStringList& aB, const QStringList& aC,
                        const TSettings& aSettings, TKeys& ioKeys)
{
    QList<TScheme> out;
    if (!Refusal(aA, aB).isEmpty())
        return out;
    // An empty C still needs one pass of the inner loop. With 2 items in A, 3 in B and none in C
    // this gives 2 × 3 × 1 = 6 schemes of two details; from fresh keys the schemes take -1 to -6
    // and the details -1 to -12.
    const qsizetype steps = aC.isEmpty() ? 1 : aC.size();
    out.reserve(aA.size() * aB.size() * steps);
    for (const QString& a : aA)
        for (const QString& b : aB)
            for (qsizetype c = 0; c < steps; ++c) {
                TScheme s;
                s.key = ioKeys.nextScheme--;
                s.name = aSettings.name;
                s.value = aSettings.value;
                s.priority = aSettings.priority;
                s.remark = aSettings.remark;
                s.shop = aSettings.shop;
                s.made = aSettings.made;
                s.details.reserve(aC.isEmpty() ? 2 : 3);
                s.details.append({ioKeys.nextDetail--, a});
                s.details.append({ioKeys.nextDetail--, b});
                if (!aC.isEmpty())
                    s.details.append({ioKeys.nextDetail--, aC.at(c)});
                out.append(std::move(s));
            }
    return out;
}

void AppendRows(const QList<TScheme>& aSchemes, TClientDataSet& aSchemeRows,
                TClientDataSet& aDetailRows)
{
    // The field objects are fetched once and follow the current row, so each set below must come
    // between that dataset's Append and Post.
    TField* id = aSchemeRows.FieldByName(u"F_ID"_s);
    TField* name = aSchemeRows.FieldByName(u"F_NAME"_s);
    TField* remark = aSchemeRows.FieldByName(u"F_REMARK"_s);
    TField* shop = aSchemeRows.FieldByName(u"F_SHOPID"_s);
    TField* made = aSchemeRows.FieldByName(u"F_DATETIME"_s);
    TField* value = aSchemeRows.FieldByName(u"F_VALUE"_s);
    TField* priority = aSchemeRows.FieldByName(u"F_PRIORITY"_s);
    TField* key = aDetailRows.FieldByName(u"F_AUTOID"_s);
    TField* scheme = aDetailRows.FieldByName(u"F_SCHEMEID"_s);
    TField* goods = aDetailRows.FieldByName(u"F_GOODSID"_s);
    TField* detailShop = aDetailRows.FieldByName(u"F_SHOPID"_s);
    for (const TScheme& s : aSchemes) {
        // The scheme key is written as text in both lists, so a detail's F_SCHEMEID matches its
        // scheme's F_ID exactly.
        const QString schemeKey = QString::number(s.key);
        aSchemeRows.Append();
        id->SetAsString(schemeKey);
        name->SetAsString(s.name);
        remark->SetAsString(s.remark);
        shop->SetAsString(s.shop);
        made->SetAsDateTime(s.made);
        value->SetAsCurrency(s.value);
        priority->SetAsInteger(s.priority);
        aSchemeRows.Post();
        for (const TDetail& d : s.details) {
            aDetailRows.Append();
            key->SetAsInteger(d.key);
            scheme->SetAsString(schemeKey);
            goods->SetAsString(d.goodsID);
            detailShop->SetAsString(s.shop);
            aDetailRows.Post();
        }
    }
}

bool AddToSequence(QStringList& aSequence, const QString& aGoodsID)
{
    if (aGoodsID.isEmpty() || aSequence.contains(aGoodsID))
        return false;
    aSequence << aGoodsID;
    return true;
}

} // namespace SchemeBatch
