/*
 * Puts the coupon boxes, the batch panel and the panel for scanned numbers around one
 * TTicketEditLogic. The coupon row, the mode and the batch preview live in that object, while the
 * window holds the widgets. A caller picks the mode with SeTFormModel, reaches the data through
 * Logic() and hears of saves through OnSaved.
 */
#pragma once

#include "BaseFrm.h"
#include "TicketEditLogic.h"

#include <QPointer>

// Forward declarations are enough for the pointers below; a source file that uses one of the
// widgets has to include its Qt header itself.
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

// "消费券编辑": one coupon made out or edited, a numbered batch ("消费券批量增加") or a run
// of scanned numbers ("消费券连续增加").
class TTicketEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTicketEdiTForm(QWidget* parent = nullptr);
    ~TTicketEdiTForm() override;

    // The reference points into the window, so it must not be kept after the window is destroyed.
    TTicketEditLogic& Logic() { return m_logic; }
    void SeTFormModel(TFormModelState aValue, const QString& aAutoId);
    // After each save; the coupon browser reloads its list from it.
    std::function<void()> OnSaved;

    bool bbtnSaveClick();
    void BuildBatchPreview();
    void edtSNIDExit();
    void edtClientIDExit();
    void edtContinuationExit();

    QLabel* lblSNID = nullptr;
    QLineEdit* edtSNID = nullptr;
    QLabel* lblMoney = nullptr;
    QLineEdit* edtMoney = nullptr;
    QDateTimeEdit* dtpStart = nullptr;
    QDateTimeEdit* dtpEnd = nullptr;
    QComboBox* cbbType = nullptr;
    QLineEdit* edtKind = nullptr;
    QLineEdit* edtSendUser = nullptr;
    QDateTimeEdit* dtpSendDate = nullptr;
    QComboBox* cbbShop = nullptr;
    QLineEdit* edtClientID = nullptr;
    QLineEdit* edtPhone = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtRemark = nullptr;
    QCheckBox* chkSaveAndNew = nullptr;
    QWidget* pnlBatch = nullptr;
    QLineEdit* edtCount = nullptr;
    QLineEdit* edtPrefix = nullptr;
    QLineEdit* edtLength = nullptr;
    QLineEdit* edtStart = nullptr;
    QPushButton* bbtnPreview = nullptr;
    QGroupBox* grpPreview = nullptr;
    QListWidget* lstPreview = nullptr;
    QWidget* pnlContinuation = nullptr;
    QLineEdit* edtContinuation = nullptr;
    QFrame* pnlSaved = nullptr;
    QPushButton* bbtnSave = nullptr;
    QPushButton* bbtnReturn = nullptr;

protected:
    // Qt calls this only for objects on which the window has been installed as event filter.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    // Carries the box texts unparsed; trimming and number conversion happen in TTicketEditLogic.
    TTicketEditLogic::Batch batch() const;
    void showRecord();
    void storeRecord();
    void showKind();
    void showPreview();
    bool leavingToReturn() const;

    TTicketEditLogic m_logic;
    bool m_showing = false;
};
