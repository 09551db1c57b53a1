/*
 * Shows one member's fingerprints and lets the station's engine add, test and remove them.
 * SetClientID loads the member and the rows into cdsFingerPrints, which the grid, the capture
 * tests and the enrolment handlers share. The constructor builds the controls and then opens one
 * of two engines, whose callbacks lead to the ZK handlers for engine 1 and to the DP handlers
 * otherwise. Enrolment and deletion change the local rows, send the change log to the server and
 * then reload through SetClientID. Closing shuts the devices before a rebuild of the counter's
 * cache is queued.
 */
#include "ClientFingerPrintsFrm.h"
#include "ClientFingerPrintsLogic.h"

#include "ClientFingerVerifyZKFrm.h"

#include "AppInfo.h"
#include "Exception.h"
#include "FingerPrint.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "SharedLookups.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace client_finger_prints_frm {
namespace {

// Appears in log lines and questions here; appendFinger does not store it in the row.
const QString kCfpUse = u"会员认证"_s;

// The fingers in the order the engine's finger list offers them.
const QStringList& cfpFingers()
{
    // With engine 1 the chosen text itself is stored in F_FINGER and is the key hasFinger looks
    // up, so a renamed entry would no longer find rows saved under the old name.
    static const QStringList fingers = {
        u"左手拇指"_s, u"左手食指"_s, u"左手中指"_s, u"左手无名指"_s, u"左手小指"_s,
        u"右手拇指"_s, u"右手食指"_s, u"右手中指"_s, u"右手无名指"_s, u"右手小指"_s};
    return fingers;
}

QString cfpText(const TClientDataSet& aRow, const QString& aField)
{
    // A closed or empty dataset and an unknown field all give an empty string, so the labels
    // simply go blank when no member is found.
    const TField* f = aRow.Active() && !aRow.IsEmpty() ? aRow.FindField(aField) : nullptr;
    return f ? f->AsString() : QString();
}

bool cfpYes(const QString& aQuestion, const QString& aCaption, std::uint64_t aIcon)
{
    // The second button is the default, so a plain Enter answers No and leaves the old fingerprint
    // in place.
    return MsgBox(aQuestion, aCaption, MB::YESNO | aIcon | MB::DEFBUTTON2) == IDYES;
}

} // namespace
} // namespace client_finger_prints_frm

using namespace client_finger_prints_frm;

TClientFingerPrintsForm::TClientFingerPrintsForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ClientFingerPrintsForm"_s);
    setWindowTitle(u"会员指纹浏览"_s);
    setFixedSize(760, 540);
    auto* root = new QVBoxLayout(this);

    auto* member = new QGroupBox(u"会员"_s, this);
    auto* mg = new QGridLayout(member);
    // Puts the caption in the given column and its value in the next one. Captions at 0, 2 and 4
    // therefore leave the values in 1, 3 and 5, the columns stretched below.
    const auto shown = [&](const QString& aCaption, int aRow, int aColumn) {
        auto* value = new QLabel(member);
        mg->addWidget(new QLabel(aCaption, member), aRow, aColumn);
        mg->addWidget(value, aRow, aColumn + 1);
        return value;
    };
    lblCardID = shown(u"卡号"_s, 0, 0);
    lblName = shown(u"姓名"_s, 0, 2);
    lblSex = shown(u"性别"_s, 0, 4);
    lblShop = shown(u"店号"_s, 1, 0);
    lblCardType = shown(u"卡类型"_s, 1, 2);
    lblMoney = shown(u"可消费金额"_s, 1, 4);
    for (int c : {1, 3, 5})
        mg->setColumnStretch(c, 1);
    root->addWidget(member);

    auto* middle = new QHBoxLayout;
    grdFingerPrints = new TDataSetGrid(&cdsFingerPrints, this);
    grdFingerPrints->setObjectName(u"grdFingerPrints"_s);
    grdFingerPrints->model()->setColumns({{u"F_ID"_s, u"编号"_s},
                                          {u"F_CLIENTID"_s, u"卡号"_s},
                                          {u"F_FINGER"_s, u"手指"_s},
                                          {u"F_FINGERPRINT"_s, u"指纹"_s}});
    grdFingerPrints->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFingerPrints->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    middle->addWidget(grdFingerPrints, 3);
    auto* side = new QVBoxLayout;
    imgStatus = new QLabel(this);
    imgStatus->setObjectName(u"imgStatus"_s);
    imgStatus->setAlignment(Qt::AlignCenter);
    imgStatus->setMinimumHeight(60);
    imgStatus->setFrameShape(QFrame::StyledPanel);
    side->addWidget(imgStatus);
    cbFinger = new QComboBox(this);
    cbFinger->setObjectName(u"cbFinger"_s);
    cbFinger->addItems(cfpFingers());
    side->addWidget(cbFinger);
    cbUpdate = new QCheckBox(u"关闭时更新指纹库"_s, this);
    cbUpdate->setObjectName(u"cbUpdate"_s);
    side->addWidget(cbUpdate);
    NewFinger = new QPushButton(u"录入新指纹"_s, this);
    btnDelFinger = new QPushButton(u"删除指纹"_s, this);
    btnRefresh = new QPushButton(u"刷新"_s, this);
    btnClose = new QPushButton(u"关闭"_s, this);
    for (QPushButton* b : {NewFinger, btnDelFinger, btnRefresh, btnClose}) {
        // Buttons in a QDialog are auto-default otherwise, and Enter could then start an enrolment
        // or a deletion.
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addStretch();
    middle->addLayout(side, 1);
    root->addLayout(middle, 1);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(u"lblStatus"_s);
    lblStatus->setWordWrap(true);
    root->addWidget(lblStatus);
    mmoLog = new QPlainTextEdit(this);
    mmoLog->setObjectName(u"mmoLog"_s);
    mmoLog->setReadOnly(true);
    mmoLog->setMaximumHeight(110);
    root->addWidget(mmoLog);
    pbMain = new QProgressBar(this);
    pbMain->setTextVisible(false);
    pbMain->setMaximumHeight(10);
    root->addWidget(pbMain);

    guardedConnect(NewFinger, &QPushButton::clicked, this,
                   &TClientFingerPrintsForm::NewFingerClick);
    guardedConnect(btnDelFinger, &QPushButton::clicked, this,
                   &TClientFingerPrintsForm::btnDelFingerClick);
    guardedConnect(btnRefresh, &QPushButton::clicked, this,
                   &TClientFingerPrintsForm::btnRefreshClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    m_device = TAppInfo(stationFolder() + u'/').GetUseFingerDev();
    // The press enroller reports a template without naming a finger, so engine 1 needs the picker;
    // the other engine's enrolment hands over finger numbers. The update box is for engine 1 as
    // well, the one case in which rebuildCache acts.
    const bool zk = m_device == 1;
    cbFinger->setVisible(zk);
    cbUpdate->setVisible(zk);
    // Last in the constructor, because openDevice writes to the title, the status picture and the
    // update box.
    runGuarded(windowTitle(), [this] { openDevice(); });
}

TClientFingerPrintsForm::~TClientFingerPrintsForm()
{
    // Covers a window destroyed without being closed; after done() the m_shut flag makes this call
    // do nothing.
    shutDevices();
}

void TClientFingerPrintsForm::setPicture(const QString& aState)
{
    imgStatus->setText(aState);
}

void TClientFingerPrintsForm::log(const QString& aLine)
{
    mmoLog->appendPlainText(aLine);
}

void TClientFingerPrintsForm::openDevice()
{
    // Any device value other than 1 takes the reader path further down.
    if (m_device == 1) {
        cbUpdate->setChecked(TAppInfo(stationFolder() + u'/').GetUpdateWhen());
        m_identifier = CreateFingerPrintIdentifier();
        if (!m_identifier->LoadEngine()) {
            // With the identifier gone and no press enroller created, SetClientID skips the
            // templates and NewFingerClick stops at its null check. The member can still be viewed
            // and rows deleted.
            m_identifier.reset();
            setPicture(u"未连接"_s);
            return;
        }
        setWindowTitle(windowTitle() + u"  指纹仪已连接"_s);
        setPicture(u"已连接"_s);
        m_pressEnroller = CreateFingerPrintPressEnroller();
        // This callback and the ones below capture this, which is why shutDevices has to drop or
        // clear them before the window goes.
        m_pressEnroller->OnFeatureInfo = [this](int aLeft, int aCode, int aQuality) {
            runGuarded(windowTitle(), [&] { ZKFeatureInfo(aLeft, aCode, aQuality); });
        };
        m_pressEnroller->OnEnroll = [this](bool aOk, const QString& aTemplate) {
            runGuarded(windowTitle(), [&] { ZKEnrolled(aOk, aTemplate); });
        };
        // Identification starts with no templates handed over yet; SetClientID supplies them when
        // a member is loaded.
        m_identifier->Start(
            [this](int aPosition) { runGuarded(windowTitle(), [&] { ZKIdentified(aPosition); }); });
        m_deviceAvailable = true;
        return;
    }
    // Created even if the capture start below fails; m_deviceAvailable is what then keeps
    // NewFingerClick from executing it.
    m_enroller = CreateFingerPrintEnroller();
    m_enroller->AfterExecute = [this](const QMap<int, QString>& aFingers,
                                      const QList<int>& aEnrolled, bool aResult) {
        runGuarded(windowTitle(), [&] { DPEnrollAfterExecute(aFingers, aEnrolled, aResult); });
    };
    m_enroller->OnFingerEnroll = [this](int aFinger, const QString&) {
        log(u"录入 "_s + GetFingerChineseName(aFinger));
    };
    // Borrowed from a shared instance, hence a raw pointer that is given back in shutDevices and
    // not deleted. Its callbacks are set before StartCapture so that they are in place for the
    // first touch.
    m_reader = &SharedFingerPrintReader();
    m_reader->OnCaptured = [this](const IFingerComparer& aComparer) {
        runGuarded(windowTitle(), [&] { DPCaptured(aComparer); });
    };
    m_reader->OnFingerTouch = [this] { setPicture(u"正在扫描"_s); };
    m_reader->OnFingerGone = [this] { setPicture(u"已连接"_s); };
    try {
        m_reader->StartCapture();
        setWindowTitle(windowTitle() + u"  指纹仪已连接"_s);
        setPicture(u"已连接"_s);
        m_deviceAvailable = true;
    } catch (const std::exception& e) {
        const QString why = exceptionMessage(e);
        // The cause is told from the wording of the exception: a message containing "没有注册类" means
        // the driver is not installed, and any other text is shown as not connected.
        setWindowTitle(windowTitle() + (why.contains(u"没有注册类"_s) ? u"  指纹仪驱动未安装"_s
                                                                      : u"  指纹仪未连接"_s));
        setPicture(u"未连接"_s);
        m_deviceAvailable = false;
    }
}

// Serves both to open a member and to reload him after each change, so the window ends up showing
// the server's rows even when a save was refused.
void TClientFingerPrintsForm::SetClientID(const QString& aID)
{
    FClientID = aID.trimmed();
    cdsClient.SetFiltered(false);
    cdsClient.SetData(TClientFingerPrintsLogic::MemberByID(FClientID));
    lblCardID->setText(cfpText(cdsClient, u"F_ID"_s));
    lblName->setText(cfpText(cdsClient, u"F_NAME"_s));
    lblSex->setText(cfpText(cdsClient, u"F_SEX"_s));
    lblShop->setText(cfpText(cdsClient, u"F_SHOPID"_s));
    lblCardType->setText(GetCardTypeNameByID(cfpText(cdsClient, u"F_CARDTYPEID"_s)));
    lblMoney->setText(cdsClient.Active() && !cdsClient.IsEmpty()
                          ? cdsClient.FieldByName(u"F_CANCOSTMONEY"_s)->AsCurrency().toString(2)
                          : QString());
    cdsFingerPrints.SetData(TClientFingerPrintsLogic::Fingers(FClientID));
    // Changes only the displayed text, so the grid shows a tick in place of the template. AsString
    // still gives the template itself, which the cache below and DPCaptured rely on. It is set
    // again after every load, on the field found in the new data.
    if (TField* f = cdsFingerPrints.FindField(u"F_FINGERPRINT"_s))
        f->OnGetText = [](TField& aField, QString& oText, bool) {
            oText = aField.AsString().isEmpty() ? QString() : u"√"_s;
        };
    grdFingerPrints->model()->refresh();
    QStringList fingers;
    QList<std::pair<int, QString>> cache;
    // Positions count from 1 in row order, and ZKIdentified checks its result against the same
    // numbering. With two rows the cache holds 1 and 2.
    int position = 1;
    for (cdsFingerPrints.First(); !cdsFingerPrints.Eof(); cdsFingerPrints.Next(), ++position) {
        fingers << u"["_s + cfpText(cdsFingerPrints, u"F_FINGER"_s) + u"]"_s;
        cache << std::pair{position, cfpText(cdsFingerPrints, u"F_FINGERPRINT"_s)};
    }
    // Two rows read, for example, "会员已录入指纹:[左手拇指][右手食指]".
    lblStatus->setText(fingers.isEmpty() ? u"会员未录入指纹"_s
                                         : u"会员已录入指纹:"_s + fingers.join(QString()));
    // Null with the other engine, or when engine 1 did not load. An empty list is handed over too,
    // for a member without fingerprints.
    if (m_identifier)
        m_identifier->SetTemplates(cache);
}

void TClientFingerPrintsForm::btnRefreshClick()
{
    log(u"加载指纹数据"_s);
    // Rows are read anew from the server, which also replaces local changes that were not saved.
    SetClientID(FClientID);
}

bool TClientFingerPrintsForm::hasFinger(const QString& aFinger)
{
    // On success the dataset cursor is left on the row found. The Delete() and Edit() calls in the
    // handlers depend on this, so nothing may move the cursor between the check and the change.
    return cdsFingerPrints.Active() && cdsFingerPrints.Locate(u"F_FINGER"_s, OleVariant(aFinger));
}

// Adds the row to the local change log only; the server gets it when the caller runs save().
void TClientFingerPrintsForm::appendFinger(const QString& aFinger, const QString& aTemplate)
{
    cdsFingerPrints.Append();
    cdsFingerPrints.FieldByName(u"F_ID"_s)->SetAsString(
        TClientFingerPrintsLogic::NewFingerID(gShopID));
    cdsFingerPrints.FieldByName(u"F_CLIENTID"_s)->SetAsString(FClientID);
    cdsFingerPrints.FieldByName(u"F_FINGER"_s)->SetAsString(aFinger);
    cdsFingerPrints.FieldByName(u"F_FINGERPRINT"_s)->SetAsString(aTemplate);
    cdsFingerPrints.Post();
    log(u"添加[%1]的用于[%2]的[%3]指纹成功!"_s.arg(FClientID, kCfpUse, aFinger));
}

// The pending changes to the server; they stay pending when it refuses.
bool TClientFingerPrintsForm::save(const QString& aFailurePrefix)
{
    // A row still being edited is posted first, so that it counts as a change and is part of
    // Delta().
    if (cdsFingerPrints.State() == dsEdit || cdsFingerPrints.State() == dsInsert)
        cdsFingerPrints.Post();
    // Nothing to send counts as success, without a call to the server.
    if (cdsFingerPrints.ChangeCount() == 0)
        return true;
    // Starts as a failure: if SaveFingers leaves the count untouched, the -1 is reported as an
    // error. Only 0 passes.
    int errors = -1;
    QString message;
    TClientFingerPrintsLogic::SaveFingers(cdsFingerPrints.Delta(), errors, message);
    if (errors >= 1 || errors < 0) {
        MsgBox(aFailurePrefix + message, MB::ICONERROR);
        return false;
    }
    // Accepts the sent changes as the new base; without this the next Delta() would send them
    // again.
    cdsFingerPrints.MergeChangeLog();
    grdFingerPrints->model()->refresh();
    return true;
}

void TClientFingerPrintsForm::NewFingerClick()
{
    // Engine 1 enrols in the background: this handler only starts it, and ZKEnrolled receives the
    // template after the presses.
    if (m_device == 1) {
        const QString finger = cbFinger->currentText().trimmed();
        if (finger.isEmpty()) {
            MsgBox(u"请选择一个手指"_s, MB::ICONINFORMATION);
            return;
        }
        if (hasFinger(finger)) {
            MsgBox(u"已存在指纹["_s + finger + u"]"_s, MB::ICONINFORMATION);
            return;
        }
        // Null when the engine could not be loaded.
        if (!m_pressEnroller)
            return;
        // Drops an enrolment left half done, so that a second click starts again at three presses.
        m_pressEnroller->Cancel();
        log(u"准备就绪, 开始注册指纹, 请按手指三次!"_s);
        log(u"提示:请尽量让手指更多地接触指纹仪!"_s);
        m_pressEnroller->Begin(3);
        return;
    }
    // The result comes back through AfterExecute into DPEnrollAfterExecute, where existing fingers
    // are dealt with; no finger is checked beforehand.
    if (m_deviceAvailable && m_enroller)
        m_enroller->Execute(true);
}

void TClientFingerPrintsForm::ZKFeatureInfo(int aPressesLeft, int aQualityCode, int aQuality)
{
    // Reports outside an enrolment are ignored, except one with no presses left: that is the
    // closing report, and it is logged even if Enrolling() is already false.
    if (!m_pressEnroller || !m_pressEnroller->Enrolling())
        if (aPressesLeft != 0)
            return;
    // With 2 presses left, code 0 and quality 80 the line reads "注册状态: 请再次按手指 2 次! 指纹质量 不错,
    // 质量=80".
    const QString state = aPressesLeft == 0 ? u"注册状态: 指纹输入完成!"_s
                                            : u"注册状态: 请再次按手指 "_s +
                                                  QString::number(aPressesLeft) + u" 次!"_s;
    // -1 is tested before the general non-zero case, which would otherwise swallow it and lose the
    // "suspicious" wording.
    const QString quality = aQualityCode == -1  ? u" 不是很好, 可疑的指纹, 质量="_s
                            : aQualityCode != 0 ? u" 不是很好, 质量="_s
                                                : u" 不错, 质量="_s;
    log(state + u" 指纹质量"_s + quality + QString::number(aQuality));
}

// Whether another member holds the template: the counter's template cache, when it is
// loaded, is every member's templates.
bool TClientFingerPrintsForm::heldByAnotherMember(const QString& aTemplate) const
{
    TClientFingerVerifyZKForm* counter = TClientFingerVerifyZKForm::Instance();
    const auto& source = TClientFingerVerifyZKForm::Sources().templates;
    // Without a counter window, a loaded engine or a template source there is nothing to compare
    // with, so false means "not known here"; the server still has its say on saving.
    if (!counter || counter->FpcHandle == 0 || !source)
        return false;
    for (const auto& [member, text] : source(QString()))
        if (text == aTemplate && member != FClientID)
            return true;
    return false;
}

void TClientFingerPrintsForm::ZKEnrolled(bool aSucceeded, const QString& aTemplate)
{
    NewFinger->setText(u"录入新指纹"_s);
    if (!aSucceeded)
        return;
    if (FClientID.isEmpty()) {
        log(u"身份ID为空"_s);
        return;
    }
    if (heldByAnotherMember(aTemplate)) {
        log(u"已存在的指纹, 一颗指纹只能对应一个卡号!"_s);
        return;
    }
    // The picker is read again now, not remembered from the click. It may have been moved during
    // the presses, which is how a finger already on file can turn up here although NewFingerClick
    // checks for it.
    const QString finger = cbFinger->currentText().trimmed();
    if (hasFinger(finger)) {
        if (!cfpYes(u"会员[%1]已经录入用于[%2]的[%3]的指纹,需要覆盖吗?\r\n\r\n是: 覆盖旧指纹  "
                    u"否:使用原指纹"_s.arg(FClientID, kCfpUse, finger),
                    u"岚朔软件提示"_s, MB::ICONQUESTION))
            return;
        // Removes the row hasFinger stopped on. The replacement is a new row with a new F_ID, and
        // both changes travel in the same save.
        cdsFingerPrints.Delete();
        log(u"[%1]的用于[%2]的[%3] 原指纹已删除!"_s.arg(FClientID, kCfpUse, finger));
    }
    appendFinger(finger, aTemplate);
    save(u"保存失败:"_s);
    // Runs whether or not the save succeeded, so a refused row disappears from the grid and the
    // identifier gets the templates as they now stand.
    SetClientID(FClientID);
}

void TClientFingerPrintsForm::DPEnrollAfterExecute(const QMap<int, QString>& aFingerPrints,
                                                   const QList<int>& aEnrolled, bool aResult)
{
    if (!aResult)
        return;
    if (FClientID.isEmpty()) {
        log(u"身份ID为空"_s);
        return;
    }
    // A sorted copy, so that questions and new rows come in order of finger number.
    QList<int> fingers = aEnrolled;
    std::sort(fingers.begin(), fingers.end());
    for (int f : std::as_const(fingers)) {
        const QString finger = GetFingerChineseName(f);
        const QString fingerPrint = aFingerPrints.value(f);
        // value() gives an empty string for a number that has no template; such fingers, and
        // numbers without a name, are passed over.
        if (finger.isEmpty() || fingerPrint.isEmpty())
            continue;
        if (hasFinger(finger)) {
            if (!cfpYes(u"会员[%1]已经录入用于[%2]的[%3]的指纹,需要覆盖吗?\r\n\r\n是: 覆盖旧指纹  "
                        u"否:使用原指纹"_s.arg(FClientID, kCfpUse, finger),
                        u"岚朔软件提示"_s, MB::ICONQUESTION))
                continue;
            // Here the existing row is changed in place and keeps its F_ID, unlike in ZKEnrolled.
            cdsFingerPrints.Edit();
            cdsFingerPrints.FieldByName(u"F_FINGERPRINT"_s)->SetAsString(fingerPrint);
            cdsFingerPrints.Post();
            // save() sends the whole change log, not just this row. If 7, 2 and 5 were enrolled
            // and 5 is confirmed for overwriting, the save at 5 also carries the new row for 2,
            // and 7 goes with the save after the loop. Changes refused here stay pending and are
            // sent once more by that last save.
            if (save(u"保存失败:"_s))
                log(u"[%1]的用于[%2]的[%3]指纹已更新!"_s.arg(FClientID, kCfpUse, finger));
            continue;
        }
        appendFinger(finger, fingerPrint);
    }
    save(u"保存失败:"_s);
    SetClientID(FClientID);
}

void TClientFingerPrintsForm::btnDelFingerClick()
{
    const QModelIndex at = grdFingerPrints->view()->currentIndex();
    if (!cdsFingerPrints.Active() || cdsFingerPrints.IsEmpty() || !at.isValid())
        return;
    // The finger is taken from the grid's current row and then located in the dataset, because
    // loading and captures run the dataset cursor through the rows independently of the selection.
    const QString finger = grdFingerPrints->model()->cellText(
        at.row(), grdFingerPrints->model()->columnOf(u"F_FINGER"_s));
    if (!hasFinger(finger))
        return;
    if (MsgBox(u"是否要删除[%1]的[%2]的指纹?"_s.arg(FClientID, finger), msgBoxCaption(),
               MB::YESNO | MB::DEFBUTTON2) != IDYES)
        return;
    cdsFingerPrints.Delete();
    // As in save(), an untouched -1 counts as a failure.
    int errors = -1;
    QString message;
    TClientFingerPrintsLogic::SaveFingers(cdsFingerPrints.Delta(), errors, message);
    if (errors != 0) {
        MsgBox(u"删除失败:"_s + message, MB::ICONERROR);
        log(u"删除指纹失败:"_s + message);
    }
    // What the server holds, either way.
    SetClientID(FClientID);
}

void TClientFingerPrintsForm::DPCaptured(const IFingerComparer& aComparer)
{
    QElapsedTimer clock;
    clock.start();
    const int rows = cdsFingerPrints.Active() ? cdsFingerPrints.RecordCount() : 0;
    // At least 1, since a range of 0 to 0 would turn the progress bar into a busy indicator.
    pbMain->setRange(0, std::max(rows, 1));
    bool found = false;
    int done = 0;
    // Stops at the first match, but Next() still runs once after it, so the cursor ends beyond the
    // matching row and must not be used to tell which finger it was. On a closed dataset rows is
    // 0.
    for (cdsFingerPrints.First(); !cdsFingerPrints.Eof() && !found; cdsFingerPrints.Next()) {
        found = aComparer.CompareTo(cfpText(cdsFingerPrints, u"F_FINGERPRINT"_s));
        pbMain->setValue(++done);
    }
    if (found) {
        setPicture(u"认证成功"_s);
        log(u"认证成功,耗时:"_s + QString::number(clock.elapsed()) + u"ms"_s + u"  您好!  "_s +
            cfpText(cdsClient, u"F_NAME"_s));
    } else {
        setPicture(u"认证失败"_s);
        log(u"认证失败"_s);
    }
    pbMain->setValue(pbMain->maximum());
    pbMain->reset();
}

void TClientFingerPrintsForm::ZKIdentified(int aPosition)
{
    // The presses of an enrolment may be identified as well; without this check they would be
    // logged as failed or successful tests.
    if (m_pressEnroller && m_pressEnroller->Enrolling())
        return;
    // Valid positions are those numbered in SetClientID. With two rows, 1 and 2 succeed, while -1
    // and 3 are shown as a failure.
    if (aPosition >= 1 && cdsFingerPrints.Active() && aPosition <= cdsFingerPrints.RecordCount()) {
        setPicture(u"认证成功"_s);
        log(u"认证成功,耗时:0毫秒"_s + u"  您好!  "_s + cfpText(cdsClient, u"F_NAME"_s));
    } else {
        setPicture(u"认证失败"_s);
        log(u"认证失败"_s);
    }
}

void TClientFingerPrintsForm::shutDevices()
{
    if (m_shut)
        return;
    // Set before the work starts, so that each device is released once although both done() and
    // the destructor come here.
    m_shut = true;
    if (m_pressEnroller) {
        // Enrolment is cancelled and released before the identifier it was created after.
        m_pressEnroller->Cancel();
        m_pressEnroller.reset();
    }
    if (m_identifier) {
        m_identifier->Stop();
        m_identifier.reset();
    }
    m_enroller.reset();
    if (m_reader) {
        // The shared reader may outlive this window, so callbacks that capture this are emptied
        // before it is let go. The release pairs with the one SharedFingerPrintReader() call in
        // openDevice, as m_reader is set nowhere else.
        m_reader->OnCaptured = {};
        m_reader->OnFingerTouch = {};
        m_reader->OnFingerGone = {};
        m_reader = nullptr;
        ReleaseSharedFingerPrintReader();
    }
}

// The counter finds new fingers at once: its engine and cache are rebuilt once this
// window is gone, so closing does not wait for every member's templates.
void TClientFingerPrintsForm::rebuildCache()
{
    // The work is skipped unless engine 1 is in use, the box is ticked and a counter window exists
    // to be updated.
    if (m_device != 1 || !cbUpdate->isChecked() || !TClientFingerVerifyZKForm::Instance())
        return;
    // A zero timer fires from the event loop after done() has returned. It hangs on qApp and its
    // lambda captures nothing of this window, so it may run after the window is destroyed.
    QTimer::singleShot(0, qApp, [] {
        runGuarded(u"更新指纹库"_s, [] {
            // Asked for again, as the counter may have closed in the meantime. Its memory is
            // filled only if its engine loads.
            if (TClientFingerVerifyZKForm* counter = TClientFingerVerifyZKForm::Instance())
                if (counter->LoadFingerEngine())
                    counter->UpdateMem();
        });
    });
}

// The close button, Escape and the window's own close all pass through here. The devices are shut
// first, so this window has let go of the engine before the counter loads its own.
void TClientFingerPrintsForm::done(int aResult)
{
    shutDevices();
    rebuildCache();
    QDialog::done(aResult);
}
