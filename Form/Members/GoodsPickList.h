#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class TClientDataSet;
class TDataSetGrid;

// The item field of the card desk windows with its drop-down list of the items for sale
// (number, name, "拼音码", price): typing filters by number or pinyin initials, Up and Down
// move, Enter or a double click chooses, Esc hides the list and takes the row's id only,
// and leaving the field other than into the list chooses the current row.
class TGoodsPickList : public QObject
{
    Q_OBJECT
public:
    // aItems: F_ID, F_ShowID, F_NAME, F_NAMEABC, F_PRICE. Not owned; the grid is made here.
    TGoodsPickList(QLineEdit* aField, TClientDataSet* aItems, QWidget* aListParent);

    TDataSetGrid* Grid() const { return m_grid; }
    // The id of the list's current row, empty when the list shows none.
    QString CurrentId() const;

    // The row chosen (Enter, double click, leaving the field).
    std::function<void(const QString& aGoodsID)> OnChosen;
    // Esc: the list hidden, the row's id taken without the rest of a choice.
    std::function<void(const QString& aGoodsID)> OnEscaped;
    // Typing found nothing: the field's text is selected.
    std::function<void()> OnNoMatch;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void textEdited(const QString& aText);
    void showList();

    QLineEdit* m_field;
    TClientDataSet* m_items;
    TDataSetGrid* m_grid;
};
