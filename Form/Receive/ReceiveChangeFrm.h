#pragma once

#include "BoardDropWindows.h"

#include "ReceiveChangeLogic.h"
#include "report/ReportPrint.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSetGrid;

// "转单(手牌/房间)": moves chosen lines of one or more open bills of the source rooms or hand
// tags onto one open bill of the target, with their technician rows; sources left without
// lines are deleted by the server.
//
// Callers (the boards) create it, set the mode (ReceiveChangeModal: 0 hand tags, 1 rooms),
// hand in the source (HandBrandAndRoomId), may put a target into the box edtInId and run its
// check (edtInIdExit) before showing it modally, and refresh themselves afterwards.
class TReceiveChangeForm : public QDialog, public IBoardTransferWindow
{
    Q_OBJECT
    Q_PROPERTY(int ReceiveChangeModal READ ReceiveChangeModal WRITE SetReceiveChangeModal)
    Q_PROPERTY(QString HandBrandAndRoomId READ HandBrandAndRoomId WRITE SetHandBrandAndRoomId)
public:
    explicit TReceiveChangeForm(QWidget* parent = nullptr);
    ~TReceiveChangeForm() override;

    TReceiveChangeLogic& Logic() { return m_logic; }

    int ReceiveChangeModal() const { return int(m_logic.FReceiveChangeModal); }
    // Set before HandBrandAndRoomId: the captions, labels and the kind in the messages.
    void SetReceiveChangeModal(int aModal);
    // The source box: its open bills are listed when it is not empty.
    QString HandBrandAndRoomId() const { return FHandBrandAndRoomId; }
    void SetHandBrandAndRoomId(const QString& aValue);

    // The checks and loads of the two boxes, as leaving them runs them.
    Q_INVOKABLE void edtInIdExit() override;
    void SetSourceBox(const QString& aText) override;
    void SetTargetBox(const QString& aText) override;
    Q_INVOKABLE void edtToIdExit();
    // A tick the cashier changed in the source or target grid.
    void SourceTickEdited(const QString& aReceiveID, bool aTicked);
    void TargetTickEdited(const QString& aReceiveID, bool aTicked);
    // "转单(&T)", with its questions.
    void bbtnTrunClick();
    // The voucher, with or without preview; false when it failed (the user was told).
    bool PrintTurnReceive(bool aPreview);
    // "打印(&P)": the preview, when there is something to transfer.
    void bbtnprintReportClick();

    // Where the voucher goes (tests print into a PDF file).
    TReportPrintOptions PrintOptions;

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void loadSource(const QString& aText);
    void refreshGrids();
    void focusIfShown(QWidget* aWidget);
    void showRefusal(const TReceiveChangeRefusal& aRefusal);
    void tickEdited(TDataSetGrid* aGrid, const QModelIndex& aIndex);
    bool focusGoesToExit() const;
    QString iniFolder() const;

    TReceiveChangeLogic m_logic;
    QString FHandBrandAndRoomId;
    QString m_loadedSourceIds;
    bool m_checking = false;

    QLabel* lblToId;
    QLabel* lblInId;
    QLineEdit* edtToId;
    QLineEdit* edtInId;
    TDataSetGrid* dbghToReceive;
    TDataSetGrid* dbghInReceive;
    TDataSetGrid* dbghTurnReceive;
    QCheckBox* chkIsOver;
    QCheckBox* chkIsRoomCheckout;
    QCheckBox* chkAutoPrintReport;
    QLineEdit* edtPages;
    QPushButton* bbtnprintReport;
    QPushButton* bbtnTrun;
    QPushButton* bbtnExit;
};
