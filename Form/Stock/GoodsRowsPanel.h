#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QHBoxLayout;
class QPushButton;
class TClientDataSet;
class TDataSetGrid;

// A page of the item editor over rows of the item (its commissions per headship, its start
// prices per period): the rows in a grid typed into cell by cell, "+" and "-" beside it.
// What is typed goes through the window's logic (commit), never straight into the rows, so
// that the item's rules see it; Enter stays in the grid.
class TGoodsRowsPanel : public QWidget
{
    Q_OBJECT
public:
    struct TColumn
    {
        QString field;
        QString caption;
        // A cell chosen from a list: its texts and the values they stand for.
        QList<std::pair<QString, QString>> choices = {};
        bool editable = true;
        // A list cell typed into: the entries holding the typed text anywhere, that text
        // marked in each.
        bool search = false;
    };
    // The part of aText that matches aTyped (case aside), as start and length; -1 without.
    static std::pair<int, int> MatchIn(const QString& aText, const QString& aTyped);
    TGoodsRowsPanel(QWidget* aParent, TClientDataSet* aRows, const QList<TColumn>& aColumns,
                    const QString& aName);
    ~TGoodsRowsPanel() override;

    // What the window's logic does with a typed cell of the row with that F_AUTOID, with "+"
    // (answering the new row's key) and with "-".
    std::function<void(int aKey, const QString& aField, const QString& aText)> commit;
    std::function<int()> append;
    std::function<void(int aKey)> remove;

    // Shows the rows afresh (after a load or a save); the row of aKey current when given.
    void Refresh(int aKey = 0);
    // The key of the row under the grid's cursor; 0 without rows.
    int CurrentKey() const;
    // Places a button of the page after "-".
    void AddButton(QPushButton* aButton);
    // Types aText into the cell of row aRow's field as the user does (tests).
    void TypeCell(int aRow, const QString& aField, const QString& aText);

    TDataSetGrid* grid = nullptr;
    QPushButton* btnAppend = nullptr;
    QPushButton* btnDelete = nullptr;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    int keyAt(int aRow) const;
    void commitCell(int aRow, int aColumn, const QString& aText);

    QList<TColumn> m_columns;
    QHBoxLayout* m_buttons = nullptr;
};
