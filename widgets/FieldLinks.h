#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QModelIndex;
class QLineEdit;
class QWidget;
class TClientDataSet;
class TDataSetGrid;

// Edit controls that show and change fields of a dataset's current record, as data-aware
// controls do: they show the record after every change of the dataset and after refresh();
// what the user types goes into the field at once, the record put in edit mode first.
// A check box stands for 1 (checked) and 0; a combo box for its current text, or for its
// current item's data when linked as a lookup.
class TFieldLinks : public QObject
{
    Q_OBJECT
public:
    explicit TFieldLinks(TClientDataSet* aDataSet, QObject* parent = nullptr);
    ~TFieldLinks() override;

    void link(QLineEdit* aEdit, const QString& aField);
    void link(QCheckBox* aBox, const QString& aField);
    void link(QComboBox* aBox, const QString& aField);
    // A lookup box: it shows its items' texts (names) and stands for the chosen item's data
    // (the key the field keeps).
    void linkKey(QComboBox* aBox, const QString& aField);
    // Shows the current record (empty controls without one).
    void refresh();
    // Called before the dataset is moved by the grid (a pending edit may need its checks).
    std::function<void()> beforeFollow;
    // The dataset's cursor follows the grid's current row, and the controls with it.
    void follow(TDataSetGrid* aGrid);

private:
    struct Link
    {
        QPointer<QWidget> widget;
        QString field;
        std::function<void()> show;
    };
    void write(const QString& aField, const std::function<void()>& aSet);
    void followRow(TDataSetGrid* aGrid, const QModelIndex& aCurrent);

    TClientDataSet* m_dataSet; // not owned
    std::weak_ptr<const void> m_life;
    int m_listener = -1;
    bool m_writing = false;
    QList<Link> m_links;
};
