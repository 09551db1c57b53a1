#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QDateTimeEdit;
class TClientDataSet;

// Date, date-time and time boxes over fields of a dataset's current record, for the
// promotion windows: a box always holds a valid value, so what the user types never reaches
// the field half-typed. The box's lowest value (shown blank) stands for an empty field. The
// boxes show the record after every change of the dataset; a change in a box goes into the
// field at once, the record put in edit mode first.
class TPromotionDateBoxes : public QObject
{
    Q_OBJECT
public:
    explicit TPromotionDateBoxes(TClientDataSet* aDataSet, QObject* parent = nullptr);
    ~TPromotionDateBoxes() override;

    // A new box of aFormat ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "HH:mm:ss") on aField.
    QDateTimeEdit* box(const QString& aField, const QString& aFormat, QWidget* aParent);
    void refresh();

private:
    struct Link
    {
        QPointer<QDateTimeEdit> edit;
        QString field;
    };
    void show(const Link& aLink);
    void write(const Link& aLink);

    TClientDataSet* m_dataSet; // not owned
    std::weak_ptr<const void> m_life;
    int m_listener = -1;
    bool m_busy = false;
    QList<Link> m_links;
};
