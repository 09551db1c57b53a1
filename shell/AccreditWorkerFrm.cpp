/*
 * Lends a single worker right: the static request routines open a modal window in which a card
 * swipe or a finger match names a worker, and they report whether the window was accepted. Both
 * ways end in workerGrant, which tests that worker's rights text and fills the pending record, and
 * then in apply, which saves the record and closes the window. The card box also times its input
 * from the first key to the moment of leaving, so that a number typed by hand is turned away. The
 * pending record is created in the constructor and completed by the setters, which must run before
 * the window is shown.
 */
#include "AccreditWorkerFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "FingerPrint.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The field in the answer does not steer this window: apply reads only held and puts the focus
// back in the card box.
TAccreditAnswer workerRefused(const QString& aText)
{
    MsgBox(aText, msgBoxCaption(), MB::ICONINFORMATION);
    return {false, TAccreditField::UserName};
}

// The current worker row of aWorkers lends right aPopedom, or the refusal names it.
TAccreditAnswer workerGrant(TClientDataSet& aRow, TClientDataSet& aWorkers, int aPopedom,
                            const QString& aRefusalFormat)
{
    // Reads the row that the caller's Locate has just made current. The text is built before the
    // test because both outcomes use it, in the refusal or as F_WORKERID.
    const QString worker = TAccreditWorkerLogic::WorkerText(aWorkers);
    if (!HasRightChar(aWorkers.FieldValue(u"F_POPEDOMVALUE").toString(), aPopedom))
        return workerRefused(aRefusalFormat.arg(worker));
    // Written only once the right is found, so a refusal leaves the record's type and worker as
    // they were.
    aRow.SetFieldValue(u"F_ACCREDITTYPE", OleVariant(u"管理授权"_s));
    aRow.SetFieldValue(u"F_WORKERID", OleVariant(worker));
    return {true, TAccreditField::None};
}

// Milliseconds since the first call, not since the system started. The value wraps after 2^32 ms,
// about 49.7 days, which TypedByHand allows for.
quint32 accreditTickCount()
{
    static QElapsedTimer sinceStart = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return quint32(sinceStart.elapsed());
}

// The request routines' common part: the window, modal, freed on return.
bool runAccreditWorker(int aPopedom, const QString& aFromForm, const QString& aSummary, bool aOnTop)
{
    // FPopedom starts at 0 and both checks test against it, so SetPopedom has to come before the
    // window runs.
    TAccreditWorkerForm form(nullptr);
    form.SetPopedom(aPopedom);
    form.SetFromForm(aFromForm);
    form.SetSummary(aSummary);
    if (aOnTop)
        form.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return AccreditModalRunner()(form) == QDialog::Accepted;
}

} // namespace

// Copies everything and then thins out the copy, so the shared list keeps its rows. A closed
// shared list leaves aCopy untouched.
void TAccreditWorkerLogic::CopyWorkerPopedom(TClientDataSet& aShared, TClientDataSet& aCopy)
{
    if (!aShared.Active())
        return;
    aCopy.SetData(aShared.Data());
    aCopy.First();
    // Delete leaves the cursor on the following row, so Next is called only after a kept row;
    // calling it after both would skip a row behind each deletion.
    while (!aCopy.Eof()) {
        if (aCopy.FieldValue(u"F_TYPE").toInt() != 1)
            aCopy.Delete();
        else
            aCopy.Next();
    }
    // Folds the deletions into the base data, so they no longer count as pending changes of the
    // copy.
    aCopy.MergeChangeLog();
}

QString TAccreditWorkerLogic::WorkerText(const TClientDataSet& aWorkers)
{
    return aWorkers.FieldValue(u"F_ID").toString() + u'-' +
           aWorkers.FieldValue(u"F_NAME").toString();
}

TAccreditAnswer TAccreditWorkerLogic::CardCheck(TClientDataSet& aRow, TClientDataSet& aWorkers,
                                                int aPopedom, const QString& aCardID)
{
    // Tested before the lookup, as an empty number could otherwise match a worker row that has no
    // card.
    if (aCardID.isEmpty())
        return workerRefused(u"卡号为空,请重新刷卡验证!"_s);
    // A closed list gets the same refusal as an unknown number. Locate moves the list's current
    // row, and workerGrant depends on that.
    if (!aWorkers.Active() || !aWorkers.Locate(u"F_CARDID"_s, OleVariant(aCardID)))
        return workerRefused(u"请输入正确管理卡号!"_s);
    return workerGrant(aRow, aWorkers, aPopedom, u"%1没有此权限,请重新输入!"_s);
}

TAccreditAnswer TAccreditWorkerLogic::ArchivesCheck(TClientDataSet& aRow, TClientDataSet& aWorkers,
                                                    int aPopedom, const QString& aArchivesID)
{
    if (!aWorkers.Active() || !aWorkers.Locate(u"F_ARCHIVESID"_s, OleVariant(aArchivesID)))
        return workerRefused(u"档案号[%1]不存在"_s.arg(aArchivesID));
    // The format is passed with %1 still open: workerGrant puts the worker's id and name there,
    // while the refusal above shows the archive number.
    const TAccreditAnswer answer =
        workerGrant(aRow, aWorkers, aPopedom, u"[%1]没有此权限,请重新输入!"_s);
    // Only a granted record is marked as given by finger.
    if (answer.held)
        TTempLoginLogic::MarkFingerPrint(aRow, u"管理授权"_s);
    return answer;
}

bool TAccreditWorkerLogic::TypedByHand(quint32 aNow, quint32 aKeydown, int aWaitMs)
{
    // The unsigned subtraction survives the wrap: a first key at 4294967246 and a check at 50 are
    // 100 ms apart. An entry that takes exactly aWaitMs still passes as a swipe.
    return qint64(quint32(aNow - aKeydown)) > qint64(aWaitMs);
}

quint32 TAccreditWorkerLogic::PastedKeydown(quint32 aNow, int aWaitMs)
{
    // Dates the first key 10 ms beyond the limit. With a wait of 200 at tick 5000 the result is
    // 4790, so a check at once already sees 210 ms and refuses. Near tick 0 the subtraction wraps,
    // and the difference stays right.
    return aNow - quint32(aWaitMs + 10);
}

// ---------------------------------------------------------------------------------------

bool TAccreditWorkerForm::IsSuccessfulDelegating(int aPopedom, const QString& aFromForm,
                                                 const QString& aSummary, bool IsDialog)
{
    if (!gShopWorkerQueueParameter.IsTempAccredit) {
        // IsDialog decides only whether the refusal is shown; the answer is false either way.
        if (IsDialog)
            MsgBox(u"对不起,您没有权限执行操作!"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return false;
    }
    return runAccreditWorker(aPopedom, aFromForm, aSummary, false);
}

bool TAccreditWorkerForm::IsSuccessfulDelegatingOutMessage(int aPopedom, const QString& aFromForm,
                                                           const QString& aSummary,
                                                           QString& oMessage)
{
    // Copied first because oMessage is overwritten on failure. On success it still holds the
    // operation's name.
    const QString operation = oMessage;
    if (!gShopWorkerQueueParameter.IsTempAccredit) {
        oMessage = u"对不起, 系统未启用临时授权功能!\r\n操作[授权 "_s + operation + u"]失败"_s;
        return false;
    }
    if (runAccreditWorker(aPopedom, aFromForm, aSummary, false))
        return true;
    oMessage = u"对不起, 授权[%1]失败!"_s.arg(operation);
    return false;
}

bool TAccreditWorkerForm::IsSuccessfulDelegatingOnTop(int aPopedom, const QString& aFromForm,
                                                      const QString& aSummary, bool IsOnTop)
{
    if (!gShopWorkerQueueParameter.IsTempAccredit) {
        MsgBox(u"对不起,您没有权限执行操作!未启用临时授权功能!"_s, msgBoxCaption(),
               MB::ICONINFORMATION);
        return false;
    }
    return runAccreditWorker(aPopedom, aFromForm, aSummary, IsOnTop);
}

TAccreditWorkerForm::TAccreditWorkerForm(QWidget* parent, const QString& aAppPath)
    : TBaseForm(parent), TickCount(&accreditTickCount),
      m_appPath(TTempLoginLogic::StationPath(aAppPath)),
      m_accredit(std::make_unique<TClientDataSet>()),
      m_workerPopedom(std::make_unique<TClientDataSet>())
{
    setObjectName(u"AccreditWorkerForm"_s);
    setWindowTitle(u"获取临时员工权限"_s);
    setFixedSize(400, 200);

    lblPopedom = new QLabel(this);
    lblPopedom->setObjectName(u"lblPopedom"_s);
    QFont bold = lblPopedom->font();
    bold.setBold(true);
    lblPopedom->setFont(bold);
    lblHint = new QLabel(u"请刷授权卡"_s, this);
    lblHint->setObjectName(u"lblHint"_s);
    imgStatus = new QLabel(this);
    imgStatus->setObjectName(u"imgStatus"_s);
    imgStatus->setAlignment(Qt::AlignCenter);
    imgStatus->setGeometry(20, 55, 90, 90);
    edtCardID = new QLineEdit(this);
    edtCardID->setObjectName(u"edtCardID"_s);
    edtCardID->setEchoMode(QLineEdit::Password);
    // A number dropped or pasted from the context menu would bypass the timing: only keys,
    // the paste key and the middle button reach the box.
    edtCardID->setContextMenuPolicy(Qt::NoContextMenu);
    edtCardID->setAcceptDrops(false);
    btnOK = new QPushButton(u"确 定"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"取 消"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    // Without this, Enter could click a button of the dialog; here eventFilter and keyPressEvent
    // decide what Enter does.
    for (QPushButton* b : {btnOK, btnCancel})
        b->setAutoDefault(false);

    // With a reader, the hint and the box start at 130, right of the picture that ends at 110.
    // Without one they start at 20 and the buttons move 110 to the right, the last ending at 390
    // of the 400 wide window.
    const bool fingers = gShopWorkerQueueParameter.IsUseFingerPrints;
    const int left = fingers ? 130 : 20;
    lblHint->setGeometry(left, 55, 200, 24);
    edtCardID->setGeometry(left, 90, fingers ? 170 : 280, 24);
    btnOK->setGeometry(120 + (fingers ? 0 : 110), 145, 75, 28);
    btnCancel->setGeometry(205 + (fingers ? 0 : 110), 145, 75, 28);
    imgStatus->setVisible(fingers);

    edtCardID->installEventFilter(this);
    // Emptying the box drops the old start time, and the next key stamps a new one.
    connect(edtCardID, &QLineEdit::textChanged, this, [this](const QString& aText) {
        if (aText.isEmpty())
            FKeydownDatetime = 0;
    });
    guardedConnect(btnOK, &QPushButton::clicked, this, &TAccreditWorkerForm::CardCheck);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The setters and both checks write into this record, so it must exist before any of them is
    // called.
    TTempLoginLogic::CreateTempAccredit(*m_accredit, false);
    if (CdsDSSM)
        TAccreditWorkerLogic::CopyWorkerPopedom(*CdsDSSM->cdsWorkerPopedom, *m_workerPopedom);

    if (fingers) {
        m_fingers.OnStatus = [this](TFingerStatus aStatus) { setStatus(aStatus); };
        m_fingers.OnFailure = [this](const QString& aText) {
            setWindowTitle(windowTitle() + aText);
        };
        m_fingers.OnCaptured = [this](const IFingerComparer& aComparer) {
            FingerCaptured(aComparer);
        };
        // aRecNo counts rows of the dataset handed to Start below, so the row order must not
        // change between the two. FingerCaptured is the other way in, where the rows are compared
        // one at a time.
        m_fingers.OnIdentified = [this](int aRecNo) {
            if (!BaseDSSM)
                return;
            TClientDataSet& rows = *BaseDSSM->cdsFingerPrintsWorker;
            rows.SetRecNo(aRecNo);
            ArchivesLogin(rows.FieldValue(u"F_IDENTITYID").toString());
        };
        // Started last, when the callbacks and all they reach are in place.
        m_fingers.Start(TAppInfo(m_appPath).GetUseFingerDev(),
                        BaseDSSM ? BaseDSSM->cdsFingerPrintsWorker : nullptr,
                        u"TAccreditWorkerForm"_s);
    }
}

TAccreditWorkerForm::~TAccreditWorkerForm() = default;

TClientDataSet* TAccreditWorkerForm::workers() const
{
    // Null without the data module; the callers then pass a new, unopened dataset, which ends in a
    // refusal.
    return CdsDSSM ? CdsDSSM->cdsWorkerNameList : nullptr;
}

void TAccreditWorkerForm::SetPopedom(int aValue)
{
    QString caption;
    // The value kept is the one the logic returns, not aValue. At 0 or below the label is left as
    // it is.
    FPopedom = TTempLoginLogic::SetPopedom(*m_workerPopedom, *m_accredit, aValue, caption);
    if (FPopedom > 0) {
        lblPopedom->setText(caption);
        const int textWidth =
            QFontMetrics(lblPopedom->font()).horizontalAdvance(lblPopedom->text());
        lblPopedom->setGeometry(TTempLoginLogic::CentredLeft(width(), textWidth), 20,
                                std::min(textWidth, width()) + 2, 24);
    }
}

void TAccreditWorkerForm::SetFromForm(const QString& aValue)
{
    FFrom = aValue;
    // An empty text leaves the record's field alone, although FFrom takes it over.
    if (!aValue.isEmpty())
        m_accredit->SetFieldValue(u"F_FORM", OleVariant(aValue));
}

void TAccreditWorkerForm::SetSummary(const QString& aValue)
{
    FSummary = aValue;
    if (!aValue.isEmpty())
        m_accredit->SetFieldValue(u"F_SUMMARY", OleVariant(aValue));
}

void TAccreditWorkerForm::CardExit()
{
    // A message box takes the focus: its own focus-out must not check again.
    if (m_checking)
        return;
    m_checking = true;
    // An empty box only gets the focus back, without a message.
    if (edtCardID->text().isEmpty()) {
        edtCardID->setFocus();
    } else if (TAccreditWorkerLogic::TypedByHand(TickCount(), FKeydownDatetime,
                                                 gSystemParameter.ReadCardWaitMillisecond)) {
        MsgBox(u"对不起！你不能手工输入卡号，请刷卡！"_s, msgBoxCaption(), MB::ICONINFORMATION);
        edtCardID->setFocus();
    } else {
        CardCheck();
    }
    FKeydownDatetime = 0;
    m_checking = false;
}

void TAccreditWorkerForm::CardCheck()
{
    TClientDataSet empty;
    TClientDataSet* list = workers();
    apply(TAccreditWorkerLogic::CardCheck(*m_accredit, list ? *list : empty, FPopedom,
                                          edtCardID->text()));
}

void TAccreditWorkerForm::ArchivesLogin(const QString& aArchivesID)
{
    // The status speaks of the finger, not of the right: a recognised worker can still be refused
    // just below.
    setStatus(TFingerStatus::VerifyOK);
    TClientDataSet empty;
    TClientDataSet* list = workers();
    apply(TAccreditWorkerLogic::ArchivesCheck(*m_accredit, list ? *list : empty, FPopedom,
                                              aArchivesID));
}

void TAccreditWorkerForm::FingerCaptured(const IFingerComparer& aComparer)
{
    if (!BaseDSSM)
        return;
    TClientDataSet& rows = *BaseDSSM->cdsFingerPrintsWorker;
    if (rows.Active()) {
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // Prints stored for other purposes are skipped before the costlier comparison.
            if (rows.FieldValue(u"F_TYPE").toString() != u"管理授权"_s)
                continue;
            // The first match ends the walk, even if that worker then lacks the right.
            if (aComparer.CompareTo(rows.FieldValue(u"F_FINGERPRINT").toString())) {
                ArchivesLogin(rows.FieldValue(u"F_IDENTITYID").toString());
                return;
            }
        }
    }
    setStatus(TFingerStatus::VerifyFail);
}

void TAccreditWorkerForm::apply(const TAccreditAnswer& aAnswer)
{
    if (aAnswer.held) {
        // When Save returns false the window stays open.
        if (TTempLoginLogic::Save(*m_accredit))
            accept();
        return;
    }
    edtCardID->setFocus();
}

void TAccreditWorkerForm::setStatus(TFingerStatus aStatus)
{
    m_status = aStatus;
    TTempLoginLogic::ShowStatus(imgStatus, aStatus);
}

bool TAccreditWorkerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCardID) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Tested before the first-key branch: a paste into an empty box would otherwise be
            // stamped as a first key and pass as a fast swipe. That branch stamps only a key that
            // starts a new number, in an empty box or over a fully selected one. With a wait of
            // 200, a first key at 1000 and Enter at 1080 is a swipe; Enter at 3000 is typing.
            if (key->matches(QKeySequence::Paste)) {
                FKeydownDatetime = TAccreditWorkerLogic::PastedKeydown(
                    TickCount(), gSystemParameter.ReadCardWaitMillisecond);
            } else if (!enter && (edtCardID->text().isEmpty() ||
                                  edtCardID->selectedText() == edtCardID->text())) {
                FKeydownDatetime = TickCount();
            }
            if (enter) {
                // The reader ends a swipe with Enter, which moves on: the check of leaving.
                runGuarded(u"TAccreditWorkerForm.edtCardIDExit"_s, [this] { CardExit(); });
                // Consumed here, so that keyPressEvent does not move the focus as well.
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
            // The middle button pastes the selection: typed by hand as much as the paste key.
            FKeydownDatetime = TAccreditWorkerLogic::PastedKeydown(
                TickCount(), gSystemParameter.ReadCardWaitMillisecond);
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving for the cancel button does nothing; the window is about to go.
            if (QApplication::focusWidget() != btnCancel && isVisible())
                runGuarded(u"TAccreditWorkerForm.edtCardIDExit"_s, [this] { CardExit(); });
        }
    }
    // Apart from Enter, the events go on to the box, so a stamped key is still entered.
    return TBaseForm::eventFilter(watched, event);
}

void TAccreditWorkerForm::keyPressEvent(QKeyEvent* event)
{
    // Enter on another control moves on to the next one instead of reaching the base dialog.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(event);
}
