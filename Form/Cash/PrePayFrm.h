#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "消费预付": the prepayments of one saved receive, added by payment type and amount and
// removed when entered at the cashier. Each change is saved at once; the list is read again
// after every save, refused or not, so what it shows is what the server holds. What it
// decides is in TPrePayLogic.
class TPrePayForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString ReceiveID READ ReceiveID WRITE SetReceiveID)
public:
    explicit TPrePayForm(QWidget* parent = nullptr);

    QString ReceiveID() const { return FReceiveID; }
    void SetReceiveID(const QString& aReceiveID);

    // "增加" and the current row's "移除".
    void btnAddClick();
    void btnRemoveClick();
    // Reads the receive's prepayments again.
    void LoadPrepays();

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void refreshFooter();

    QString FReceiveID;
    TClientDataSet cdsPayType;
    QLabel* lblReceiveID;
    QComboBox* DBLookupComboBox1;
    QLineEdit* cxCurrencyEdit1;
    QPushButton* btnAdd;
    QPushButton* btnRemove;
    QPushButton* btnClose;
    QPointer<TDataSetGrid> cxGrid1;
    QLabel* lblFooter;
};

// Registers "TPrePayForm" with the form registry.
void RegisterPrePayForm();
