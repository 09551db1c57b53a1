#pragma once

#include <QComboBox>
#include <QString>

class QStandardItemModel;

// A drop-down list of check boxes. Each item has a description (the text shown), a short
// description (a key the caller reads back, such as a shop id) and a check state. The box
// shows the descriptions of the checked items joined by ";", or its empty text.
class TCheckComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TCheckComboBox(QWidget* parent = nullptr);

    void ClearItems();
    void AddItem(const QString& aDescription, const QString& aShortDescription = {},
                 bool aChecked = false);
    int ItemCount() const;
    QString Description(int aIndex) const;
    QString ShortDescription(int aIndex) const;
    bool Checked(int aIndex) const;
    void SetChecked(int aIndex, bool aChecked);

    QString EmptyText() const { return m_emptyText; }
    void SetEmptyText(const QString& aText);
    // What the closed box shows.
    QString DisplayText() const;

    void hidePopup() override;

signals:
    void checkedChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QStandardItemModel* m_items;
    QString m_emptyText;
    bool m_keepPopup = false;
};
