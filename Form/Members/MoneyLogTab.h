#pragma once

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QAction;
class QDialog;
class QMenu;
class QPushButton;
class TDataSetGrid;

// What the balance log "余额日志" of the member history shows of a row and where its rows
// lead, apart from the window.
namespace MoneyLog {

// Takes the server's rows and works out for each: "借" (F_IN) the rise, or for a reversal
// "反充值" the fall as a negative amount; "贷" (F_OUT) any other fall; equal balances neither;
// F_REMARK1 "[old]  ->  [action]  ->  [new]".
void TakeLog(TClientDataSet& aLog, const OleVariant& aData);
// The same for the rows already in the log (the online platform's).
void WorkOut(TClientDataSet& aLog);
// The balance after the last row ("最新余额:"), empty without rows.
QString LastBalance(TClientDataSet& aLog);

// Where "查看明细" of a row leads.
enum class TTarget
{
    None,
    CardChange,   // "转卡换卡记录"
    Supplement,   // "充值管理"
    Integral,     // "积分兑换"
    UploadLog,    // the upload log of deleted points conversions
    TakingReport, // "营业流水报表"
    Credit,       // "挂账和还账"
};
struct TJump
{
    TTarget Target = TTarget::None;
    QList<int> Rights; // any of them grants
    QDateTime Start;
    QDateTime End;
    QString Filter; // on the target's list, values quoted
    QString Key;    // the row's key, for the messages of a record not found
};
TJump JumpOf(const QString& aAction, const QString& aKey, const QString& aUnSupplementID,
             const QDateTime& aTime, const QDateTime& aOldTime);

// The snapshots "青鸾瞭望" of the actions of a row's group.
struct TCaptureGroup
{
    QString Caption = QStringLiteral("青鸾瞭望");
    bool Visible = true;
    QList<int> Rights; // empty: clicking does nothing
    QString Filter;    // on the balance log
    int SourceKind = 0;
};
TCaptureGroup CaptureOf(const QString& aAction);

// "F_ID='k'" with inner quotes doubled, joined by " or ".
QString EqualsAny(const QString& aField, const QStringList& aValues);

} // namespace MoneyLog

// The tab "余额日志": the member's balance log with its footer, "导出Excel", and the popup
// with "查看明细" and "青鸾瞭望".
class TMoneyLogTab : public QWidget
{
    Q_OBJECT
public:
    explicit TMoneyLogTab(QWidget* parent = nullptr);

    // The member of the last load, for the export's file name.
    void SetClientID(const QString& aClientID) { m_clientID = aClientID; }
    // The balance of the last local load under "余额".
    void SetLastBalance(const QString& aText);
    // Shows the rows again after cdsMoneyLog was filled.
    void Refresh();
    // The popup's settings for the current row, as when it opens.
    void pmJumpPopup();
    void c1Click();
    void N3Click();
    void btnExportClick();

    // How a target window is shown once it is prepared: modally (tests look at it instead).
    using TShowJump = std::function<void(QDialog& aWindow)>;
    static TShowJump& ShowJump();
    // The snapshot viewer (the balance log, its grid, the source kind and the key field);
    // absent until the devices area offers one: a line is logged.
    using TCaptureViewer =
        std::function<void(QWidget* aOwner, TClientDataSet& aLog, TDataSetGrid& aGrid,
                           int aSourceKind, const QString& aKeyField)>;
    static TCaptureViewer& CaptureViewer();
    // The upload log filtered on F_KEYID; absent until its window comes: a line is logged.
    using TUploadLog = std::function<void(QWidget* aOwner, const QString& aFilter)>;
    static TUploadLog& UploadLog();

    TClientDataSet cdsMoneyLog{QStringLiteral("cdsMoneyLog")};
    TDataSetGrid* dbgrdMoneyLog = nullptr;
    QPushButton* btnExport = nullptr;
    QMenu* pmJump = nullptr;
    QAction* c1 = nullptr;
    QAction* N3 = nullptr;

private:
    bool currentRow();
    void openUploadLog(const QString& aFilter);
    bool jumpCardChange(const MoneyLog::TJump& aJump);
    bool jumpSupplement(const MoneyLog::TJump& aJump);
    bool jumpIntegral(const MoneyLog::TJump& aJump, const QString& aMemberID);
    bool jumpTakingReport(const MoneyLog::TJump& aJump);
    bool jumpCredit(const MoneyLog::TJump& aJump);

    QString m_clientID;
    QString m_lastBalance;
};
