/*
 * Turns stored id lists into dataset filters, pop-up choices and new list texts, with functions
 * that keep no state between calls. ParseIds reads a stored list into distinct, non-empty ids,
 * TabFilter builds one tab's row filter from two such lists, and ChangedList writes a list back
 * with one id added or removed. The two pop-up builders share one table of tabs and differ only in
 * their captions.
 */
#include "GoodsBrowseLogic.h"

using namespace Qt::StringLiterals;

namespace GoodsBrowse {

QStringList ParseIds(const QString& aStored)
{
    QStringList out;
    for (const QString& part : aStored.split(u',')) {
        QString id = part.trimmed();
        // Peels nested pairs too, so ''7'' ends as 7; the size test keeps a lone quote from
        // counting as both ends.
        while (id.size() >= 2 && id.startsWith(u'\'') && id.endsWith(u'\''))
            id = id.mid(1, id.size() - 2).trimmed();
        // A doubled quote inside a quoted entry stands for one.
        id.replace(u"''"_s, u"'"_s);
        if (!id.isEmpty() && !out.contains(id))
            out << id;
    }
    return out;
}

QString FilterLiteral(const QString& aId)
{
    return u'\'' + QString(aId).replace(u"'"_s, u"''"_s) + u'\'';
}

namespace {

QString inList(const QStringList& aIds)
{
    QStringList literals;
    for (const QString& id : aIds)
        literals << FilterLiteral(id);
    return u"F_ID in ("_s + literals.join(u',') + u')';
}

} // namespace

QString TabFilter(TTab aTab, const QStringList& aFirst, const QStringList& aSecond)
{
    switch (aTab) {
    case TTab::Normal: {
        QStringList both = aFirst;
        for (const QString& id : aSecond)
            if (!both.contains(id))
                both << id;
        return both.isEmpty() ? u"1=1"_s : u"not "_s + inList(both);
    }
    // An empty list shows no row, not even one of an empty id.
    case TTab::First:
        return aFirst.isEmpty() ? u"1=0"_s : inList(aFirst);
    case TTab::Second:
        return aSecond.isEmpty() ? u"1=0"_s : inList(aSecond);
    }
    return u"1=0"_s;
}

QString ChangedList(const QStringList& aIds, const QString& aId, bool aAdd)
{
    QStringList out;
    const QString id = aId.trimmed();
    // Every copy is dropped first, so adding an id already listed moves it to the end: 3,5 with 3
    // added gives 5,3.
    for (const QString& each : aIds)
        if (each != id)
            out << each;
    if (aAdd && !id.isEmpty())
        out << id;
    return out.join(u',');
}

namespace {

TPopup popup(TTab aTab, const QString& aSetFirst, const QString& aCancelFirst,
             const QString& aSetSecond, const QString& aCancelSecond)
{
    switch (aTab) {
    case TTab::Normal:
        return {{true, aSetFirst, true}, {true, aSetSecond, true}};
    case TTab::First:
        // The hidden item still carries a caption and a direction; only its shown flag keeps it
        // off the menu.
        return {{true, aCancelFirst, false}, {false, aSetSecond, true}};
    case TTab::Second:
        return {{false, aSetFirst, true}, {true, aCancelSecond, false}};
    }
    return {};
}

} // namespace

TPopup ItemPopup(TTab aTab)
{
    return popup(aTab, u"设置为默认项目(&Z)"_s, u"取消默认项目(&Z)"_s, u"设置为满意卡项目"_s,
                 u"取消满意卡项目"_s);
}

TPopup Type1Popup(TTab aTab)
{
    return popup(aTab, u"设置为默认茶水(&T)"_s, u"取消默认茶水(&T)"_s, u"设置为默认药水(&P)"_s,
                 u"取消默认药水(&P)"_s);
}

QString AreaText(const QString& aStored)
{
    QString out;
    for (const QChar c : aStored) {
        // For ;2:AB2:CD the loop yields ;,AB,CD and the cut then removes the leading two
        // characters.
        if (c.isDigit())
            continue;
        out += c == u':' ? u',' : c;
    }
    return out.mid(2);
}

} // namespace GoodsBrowse
