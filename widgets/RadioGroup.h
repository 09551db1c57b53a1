#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

// A titled group of radio buttons laid out in columns, addressed by item index (-1: none
// chosen), as the dialogs that pick one of a list (a headship, a sex) use it.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& aTitle, int aColumns, QWidget* parent = nullptr);

    // Replaces the items; nothing is chosen afterwards.
    void SetItems(const QStringList& aItems);
    QStringList Items() const { return m_items; }
    int ItemIndex() const;
    // -1 clears the choice.
    void SetItemIndex(int aIndex);
    QString ItemText() const;
    // The button of an item, for tests and focus.
    QAbstractButton* Button(int aIndex) const;

signals:
    // The user clicked an item (not emitted by SetItemIndex).
    void clicked(int aIndex);

private:
    int m_columns;
    QStringList m_items;
    QButtonGroup* m_group;
    QGridLayout* m_grid;
};
