#pragma once

#include "QuorBaseFrm.h"

#include "dataset/ClientDataSet.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;
class TRadioGroup;

// "并单": the cashier adds further open receives to the checkout in progress. Receives are
// searched by hand tag, group number, room, receive number or worker number and collect in a
// list, each with a check box; those already paid under another payment are greyed and
// unchecked. "加入" closes with 1 and hands back in FReceiveIds the checked receives, without
// those of another payment (the notice says they are ignored); "取消" closes with 2. Closing
// calls CallBack with no list.
class TLoadReceiveForm : public TQuorBaseForm
{
    Q_OBJECT
public:
    explicit TLoadReceiveForm(QWidget* parent = nullptr);
    ~TLoadReceiveForm() override;

    // The pay id of the checkout in progress (may be empty).
    void SetPayID(const QString& aPayID) { FPayID = aPayID; }
    const QString& PayID() const { return FPayID; }
    // The receives to add, in list order; filled by "加入".
    const QStringList& FReceiveIds() const { return m_receiveIds; }
    TClientDataSet& cdsReceive() { return m_receive; }

    // "查找" (and Enter in the search field).
    void btnFindClick();
    // "加入".
    void btnAddClick();
    // An option chosen: the search text is selected and focused.
    void rgOptionClick();

protected:
    void showEvent(QShowEvent* aEvent) override;
    void FormClose() override;

private:
    void afterSearch();

    QString FPayID;
    QStringList m_receiveIds;
    TClientDataSet m_room;
    TClientDataSet m_handBrand;
    TClientDataSet m_receive;

    QLineEdit* edtValue;
    QPushButton* btnFind;
    TRadioGroup* rgOption;
    TDataSetGrid* cxGrid1;
    QLabel* lblNote;
    QPushButton* btnAdd;
    QPushButton* btnCancel;
};
