#pragma once

#include "ReportFrameForm.h"
#include "ReportsGateway.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QMenu;
class QRadioButton;

// "营业流水报表": the checkouts of a period, one row per checkout with its payments split into
// one column per payment type, the member's card and balance, rooms, hand tags and the
// operator; pre-checkouts of open bills highlighted. From a row the manager modifies a
// checkout (its bills reopen in the cashier), deletes it, or changes its checkout type.
// Other windows add their row actions to RowMenu() and read CurrentCheckoutID().
class TTakingReporTForm : public TReportFrameForm
{
    Q_OBJECT
public:
    // aLoadNow false: no load at creation (the gateway's opening loads directly).
    explicit TTakingReporTForm(QWidget* parent = nullptr, bool aLoadNow = true);

    TClientDataSet cdsCheckOut;
    TClientDataSet cdsPriorReceive;
    TDataSetGrid* dxgdbbtvMain = nullptr;
    QPushButton* bbtnDetail = nullptr;
    QPushButton* bbtnCancel = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QGroupBox* grpDayLock = nullptr;
    QRadioButton* rbDayLock = nullptr;
    QRadioButton* rbBusinessTime = nullptr;
    QComboBox* cbbDate = nullptr;
    QAction* mniEdittype = nullptr;
    bool IsCanSeeAllUserReport = false;

    // The grid's pop-up menu, for row actions of other windows.
    QMenu* RowMenu() const;
    // The checkout of the current row; none when the list is empty.
    std::optional<QString> CurrentCheckoutID();
    // The payment-type fields of the list, in their column order.
    const QStringList& PayTypes() const { return m_payTypes; }
    // What the last load sent ("StartDate", "EndDate", "ShopId", "SkipNum").
    QVariantMap Sent;

    // Both server calls on this thread and the list built (the gateway's opening).
    void LoadNow();
    // "明细(&M)": the consumption detail of the current checkout.
    void bbtnDetailClick();
    // "改单(&E)", "删除(&D)", "修改结账类型".
    void bbtnCancelClick();
    void bbtnDeleteClick();
    void mniEdittypeClick();
    // The whole correction of the current row (aIsChange: modify).
    void ModifyOrDeleteCheckOut(bool aIsChange);

    // The gateway's opening: the period set, the list loaded and kept to one checkout.
    static TReportsGateway::TCheckOutShown ShowCheckOut(QWidget* aOwner, const QDateTime& aStart,
                                                        const QDateTime& aEnd,
                                                        const QString& aCheckOutID);
    // How this window is shown modally; tests look at it instead.
    static std::function<void(QDialog&)>& ModalShow();

protected:
    void LoadData() override;
    void LoadMessage(int aId, const QVariant& aValue) override;
    void PrepareTemplate(TReport& aReport) override;
    // The rows take the focus: the list is what the user works in.
    void showEvent(QShowEvent* aEvent) override;

private:
    void dayLockChanged();
    void buildList(const OleVariant& aPacket);
    void addPayTypeColumns();
    bool isPriorCheckout(const QString& aCheckoutID);
    QStringList m_payTypes;
};
