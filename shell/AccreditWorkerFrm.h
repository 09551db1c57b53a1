#pragma once

#include "TempLoginFrm.h"

#include <QString>

#include <functional>
#include <memory>

class IFingerComparer;
class QLabel;
class QLineEdit;
class QPushButton;
class TClientDataSet;

// What the manager authorisation decides: the worker rights list, the card's entry timing,
// the card or archive number's check against the worker list and the record. A worker's
// rights text is used as stored (right n held when character n is "6").
class TAccreditWorkerLogic
{
public:
    TAccreditWorkerLogic() = delete;

    // The rights of workers that a manager may lend (F_TYPE 1) out of the shared list.
    static void CopyWorkerPopedom(TClientDataSet& aShared, TClientDataSet& aCopy);
    // F_ID + "-" + F_NAME of the current worker row.
    static QString WorkerText(const TClientDataSet& aWorkers);
    static TAccreditAnswer CardCheck(TClientDataSet& aRow, TClientDataSet& aWorkers, int aPopedom,
                                     const QString& aCardID);
    static TAccreditAnswer ArchivesCheck(TClientDataSet& aRow, TClientDataSet& aWorkers,
                                         int aPopedom, const QString& aArchivesID);

    // A card number typed by hand: more than aWaitMs since its first key (a tick count,
    // wrapping like the system's).
    static bool TypedByHand(quint32 aNow, quint32 aKeydown, int aWaitMs);
    // The first-key tick a pasted number gets, so that it counts as typed by hand.
    static quint32 PastedKeydown(quint32 aNow, int aWaitMs);
};

// "获取临时员工权限": a manager swipes the authorisation card or puts a finger on the
// reader to lend one worker right.
class TAccreditWorkerForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TAccreditWorkerForm(QWidget* parent = nullptr, const QString& aAppPath = QString());
    ~TAccreditWorkerForm() override;

    // The routines other windows call; each first checks the shop parameter IsTempAccredit
    // and is true exactly when the window closed with OK.
    static bool IsSuccessfulDelegating(int aPopedom, const QString& aFromForm,
                                       const QString& aSummary, bool IsDialog);
    // oMessage: in, the operation's name; out, why it failed.
    static bool IsSuccessfulDelegatingOutMessage(int aPopedom, const QString& aFromForm,
                                                 const QString& aSummary, QString& oMessage);
    static bool IsSuccessfulDelegatingOnTop(int aPopedom, const QString& aFromForm,
                                            const QString& aSummary, bool IsOnTop);

    void SetPopedom(int aValue);
    void SetFromForm(const QString& aValue);
    void SetSummary(const QString& aValue);
    int Popedom() const { return FPopedom; }

    // The card box lost the focus (or Enter moved on): the timing test, then the check.
    void CardExit();
    // "确 定": the check without the timing test.
    void CardCheck();
    void ArchivesLogin(const QString& aArchivesID);
    void FingerCaptured(const IFingerComparer& aComparer);
    TFingerStatus Status() const { return m_status; }
    IFingerPrintReader* FingerPrintReader() const { return m_fingers.Reader(); }
    IFingerPrintIdentifier* FingerPrintIdentifier() const { return m_fingers.Identifier(); }

    TClientDataSet& cdsTempAccredit() { return *m_accredit; }
    TClientDataSet& cdsWorkerPopedom() { return *m_workerPopedom; }

    // The tick count in milliseconds; tests put their own in its place.
    std::function<quint32()> TickCount;
    quint32 FKeydownDatetime = 0;

    QLabel* lblHint;
    QLabel* lblPopedom;
    QLabel* imgStatus;
    QLineEdit* edtCardID;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void apply(const TAccreditAnswer& aAnswer);
    void setStatus(TFingerStatus aStatus);
    TClientDataSet* workers() const;

    QString m_appPath;
    int FPopedom = 0;
    QString FFrom;
    QString FSummary;
    bool m_checking = false;
    std::unique_ptr<TClientDataSet> m_accredit;
    std::unique_ptr<TClientDataSet> m_workerPopedom;
    TFingerStatus m_status = TFingerStatus::Offline;
    TAccreditFingers m_fingers; // last: its callbacks reach the members above
};
