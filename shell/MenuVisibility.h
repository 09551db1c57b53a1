#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;

// Hides the main window's menu items the logged-in user holds no right to, from the rights
// string alone; the commands still test their rights. Runs once after the main window's
// initialisation, when the system parameter ShowNoPopedomMenu is 1.
class TMIVisiable
{
public:
    TMIVisiable() = delete;

    // One row: the items are visible when the user holds all (any) of the rights, or,
    // for sameAs, when that item is visible at that moment.
    struct Row
    {
        int step;
        QStringList items;
        QList<int> rights;
        bool any;
        QString sameAs;
    };
    static const QList<Row>& Rows();
    // The menus whose visibility follows their items, after every other row.
    static const QStringList& MenusByItems();

    using ItemLookup = std::function<QAction*(const QString& aItem)>;
    // Every row in order on the items aItem finds, for the rights aRights.
    static void ProcessAll(const ItemLookup& aItem, const QString& aRights);
    // The logged-in user on the main window.
    static void ProcessAll();
    // True when the item has a child that is visible and not a separator.
    static bool HasVisibleItem(const QAction* aItem);
};
