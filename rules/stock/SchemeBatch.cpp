#include "SchemeBatch.h"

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

bool AddToSequence(QStringList& aSequence, const QString& aGoodsID)
{
    if (aGoodsID.isEmpty() || aSequence.contains(aGoodsID))
        return false;
    aSequence << aGoodsID;
    return true;
}

} // namespace SchemeBatch
