/*
 * Keeps a cache of card number and template pairs and hands it to the engine with list positions
 * as keys, so a recognised index leads back to a card number. UpdateMem fills the cache through a
 * background task, whose message and end arrive as signals of the monitor. FindClientBackGround
 * identifies against that cache and does nothing until one is loaded. VerifyClient borrows the
 * same engine for one member's templates, runs the dialog modally, then puts the cache and the
 * background search back.
 */
#include "ClientFingerVerifyZKFrm.h"

#include "FingerPrint.h"
#include "ParameterRecord.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace client_finger_verify_zk_frm {

// The key is the position in the list: templates of members A, A and B go in as 0, 1 and 2, and an
// answer of 2 reads back as B. Reordering the list while the engine holds these keys would name
// the wrong member.
QList<std::pair<int, QString>> keyed(const QList<std::pair<QString, QString>>& aTemplates)
{
    QList<std::pair<int, QString>> out;
    for (int i = 0; i < aTemplates.size(); ++i)
        out.append({i, aTemplates.at(i).second});
    return out;
}

constexpr int kMemLoaded = 1;
const QString kMemTask = QStringLiteral("TClientFingerVerifyZKForm.UpdateMem");

} // namespace client_finger_verify_zk_frm

TClientFingerVerifyZKForm::TSources& TClientFingerVerifyZKForm::Sources()
{
    static TSources sources;
    return sources;
}

std::function<int(TClientFingerVerifyZKForm&)>& TClientFingerVerifyZKForm::Runner()
{
    // Handed out by reference, so assigning to Runner() replaces the modal loop for later checks;
    // a replacement has to return a QDialog result code, which VerifyClient compares with
    // Accepted.
    static std::function<int(TClientFingerVerifyZKForm&)> run = [](TClientFingerVerifyZKForm& f) {
        return f.exec();
    };
    return run;
}

TClientFingerVerifyZKForm*& TClientFingerVerifyZKForm::Instance()
{
    static TClientFingerVerifyZKForm* form = nullptr;
    return form;
}

TClientFingerVerifyZKForm::TClientFingerVerifyZKForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ClientFingerVerifyZKForm"_s);
    setWindowTitle(u"会员指纹识别"_s);
    auto* root = new QVBoxLayout(this);
    lblInfo = new QLabel(u"请按手指"_s, this);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setStyleSheet(u"font-size: 16pt;"_s);
    root->addWidget(lblInfo, 1);
    auto* buttons = new QHBoxLayout;
    btnCancel = new QPushButton(u"取消"_s, this);
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    resize(360, 200);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_monitor = new TBackgroundTaskMonitor(this);
    connect(m_monitor, &TBackgroundTaskMonitor::taskMessage, this,
            &TClientFingerVerifyZKForm::memTaskMessage);
    connect(m_monitor, &TBackgroundTaskMonitor::taskTerminated, this,
            &TClientFingerVerifyZKForm::memTaskTerminated);
    // The first window registers itself and later ones leave the pointer alone; the destructor
    // clears it only if it is the one registered.
    if (!Instance())
        Instance() = this;
    LoadFingerEngine();
}

TClientFingerVerifyZKForm::~TClientFingerVerifyZKForm()
{
    EndFingerVerify();
    if (Instance() == this)
        Instance() = nullptr;
}

bool TClientFingerVerifyZKForm::LoadFingerEngine()
{
    // Stops the old engine before it is replaced. This also drops the background callback, so a
    // search has to be started again after a reload.
    EndFingerVerify();
    m_engine = CreateFingerPrintIdentifier();
    // An engine that does not load is released, because EngineReady takes a non-null pointer as
    // ready. A new one that loads gets the present cache.
    if (!m_engine->LoadEngine())
        m_engine.reset();
    else if (FpcHandle != 0)
        restoreCache();
    return EngineReady();
}

void TClientFingerVerifyZKForm::UpdateMem()
{
    using namespace client_finger_verify_zk_frm;
    // Copied, so the task works with its own function even if Sources() is assigned anew while it
    // runs.
    const auto templates = Sources().templates;
    if (!templates) {
        m_cache.clear();
        FpcHandle = 0;
        restoreCache();
        return;
    }
    // Every member's templates can take long to come: the counter keeps identifying with the
    // cache it has until the new one is in.
    lblInfo->setText(u"正在更新指纹库..."_s);
    // Lowered before the task starts, so that WaitForMem cannot take the former read's end for
    // this one's.
    m_memEnded = false;
    m_memTask = m_monitor->run(kMemTask, {}, [templates](TTaskContext& aContext) {
        const QList<std::pair<QString, QString>> all = templates(QString());
        // A cancelled read posts nothing, which leaves the cache as it was.
        if (aContext.isCancelled())
            return;
        QVariantList rows;
        rows.reserve(all.size());
        for (const auto& [client, print] : all)
            rows.append(QVariant(QStringList{client, print}));
        aContext.post(kMemLoaded, rows);
    });
}

bool TClientFingerVerifyZKForm::MemUpdating() const
{
    return !m_memTask.isNull() && m_monitor->isRunning(client_finger_verify_zk_frm::kMemTask);
}

bool TClientFingerVerifyZKForm::WaitForMem(int msecs)
{
    QDeadlineTimer deadline(msecs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(msecs));
    // The task may have stopped while its message and end signal are still queued, so both
    // conditions are needed, and the events must be processed here for them to arrive. With msecs
    // 0 the loop is skipped and only the present state is reported.
    while ((MemUpdating() || !m_memEnded) && !deadline.hasExpired()) {
        m_memTask.wait(10);
        QCoreApplication::processEvents();
    }
    return !MemUpdating() && m_memEnded;
}

void TClientFingerVerifyZKForm::memTaskMessage(const TBackgroundTask& aTask, int aId,
                                               const QVariant& aValue)
{
    // After a restart m_memTask is the newer task, so late messages of the earlier one are dropped
    // here.
    if (aTask != m_memTask || aId != client_finger_verify_zk_frm::kMemLoaded)
        return;
    QList<std::pair<QString, QString>> cache;
    for (const QVariant& row : aValue.toList()) {
        const QStringList pair = row.toStringList();
        cache.append({pair.value(0), pair.value(1)});
    }
    m_cache = std::move(cache);
    static int handles = 0;
    // Loads of 3, 0 and 5 templates give the handles 1, 0 and 2; the counter is shared by all
    // windows.
    FpcHandle = m_cache.isEmpty() ? 0 : ++handles;
    restoreCache();
    lblInfo->setText(u"指纹库已更新, 共 %1 枚指纹"_s.arg(m_cache.size()));
}

void TClientFingerVerifyZKForm::memTaskTerminated(const TBackgroundTask& aTask)
{
    if (aTask != m_memTask)
        return;
    m_memEnded = true;
    // A read that failed leaves the old cache at work and says so.
    if (aTask.error().isSet())
        lblInfo->setText(u"指纹库更新失败: "_s + aTask.error().message);
}

void TClientFingerVerifyZKForm::restoreCache()
{
    if (m_engine)
        m_engine->SetTemplates(client_finger_verify_zk_frm::keyed(m_cache));
}

void TClientFingerVerifyZKForm::FindClientBackGround(TFingerCallback aCallback)
{
    EndFingerVerify();
    // The former search is already stopped here, and the new callback is neither kept nor called.
    if (!m_engine || FpcHandle == 0)
        return;
    m_background = std::move(aCallback);
    m_engine->Start([this](int aIndex) {
        // A finger that is not recognised is passed over in silence, so this callback only hears
        // of successes; the upper bound guards the look-up in m_cache.
        if (aIndex < 0 || aIndex >= m_cache.size() || !m_background)
            return;
        TFingerReturn found;
        found.rtnClientID = m_cache.at(aIndex).first;
        m_background(true, found);
    });
}

void TClientFingerVerifyZKForm::EndFingerVerify()
{
    if (m_engine && m_engine->Running())
        m_engine->Stop();
    m_background = {};
}

void TClientFingerVerifyZKForm::VerifyClient(TFingerCallback aCallback, const QString& aClientID,
                                             std::function<void(bool)> aCancel)
{
    TFingerReturn r;
    if (!gShopWorkerQueueParameter.IsUseClientFingerPrints || !m_engine) {
        r.rtnEngineValid = false;
        aCallback(false, r);
        return;
    }
    const QList<std::pair<QString, QString>> own =
        Sources().templates ? Sources().templates(aClientID) : QList<std::pair<QString, QString>>{};
    // A missing template source ends here too, answered as a member without fingerprints.
    if (own.isEmpty()) {
        r.rtnIfNoFP = true;
        aCallback(false, r);
        return;
    }
    // Must be copied before EndFingerVerify, which empties m_background.
    const TFingerCallback background = m_background;
    EndFingerVerify();
    m_engine->SetTemplates(client_finger_verify_zk_frm::keyed(own));
    lblInfo->setText(u"请会员 "_s + aClientID + u" 按手指"_s);
    // A match closes the modal window with Accepted; a mismatch keeps it open for another try.
    m_engine->Start([this](int aIndex) {
        if (aIndex >= 0)
            accept();
        else
            lblInfo->setText(u"指纹不匹配, 请重按"_s);
    });
    const int result = Runner()(*this);
    // The engine is stopped and given the cache again before either callback runs, and a search
    // that was under way is resumed, on success and on cancel alike.
    m_engine->Stop();
    restoreCache();
    if (background)
        FindClientBackGround(background);
    if (result != QDialog::Accepted) {
        if (aCancel)
            aCancel(true);
        return;
    }
    r.rtnClientID = aClientID;
    r.rtnPwd = Sources().password ? Sources().password(aClientID) : QString();
    aCallback(true, r);
}
