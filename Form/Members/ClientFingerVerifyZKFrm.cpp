#include "ClientFingerVerifyZKFrm.h"

#include "FingerPrint.h"
#include "ParameterRecord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace client_finger_verify_zk_frm {

QList<std::pair<int, QString>> keyed(const QList<std::pair<QString, QString>>& aTemplates)
{
    QList<std::pair<int, QString>> out;
    for (int i = 0; i < aTemplates.size(); ++i)
        out.append({i, aTemplates.at(i).second});
    return out;
}

} // namespace client_finger_verify_zk_frm

TClientFingerVerifyZKForm::TSources& TClientFingerVerifyZKForm::Sources()
{
    static TSources sources;
    return sources;
}

std::function<int(TClientFingerVerifyZKForm&)>& TClientFingerVerifyZKForm::Runner()
{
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
    EndFingerVerify();
    m_engine = CreateFingerPrintIdentifier();
    if (!m_engine->LoadEngine())
        m_engine.reset();
    else if (FpcHandle != 0)
        restoreCache();
    return EngineReady();
}

void TClientFingerVerifyZKForm::UpdateMem()
{
    m_cache =
        Sources().templates ? Sources().templates(QString()) : QList<std::pair<QString, QString>>{};
    static int handles = 0;
    FpcHandle = m_cache.isEmpty() ? 0 : ++handles;
    restoreCache();
}

void TClientFingerVerifyZKForm::restoreCache()
{
    if (m_engine)
        m_engine->SetTemplates(client_finger_verify_zk_frm::keyed(m_cache));
}

void TClientFingerVerifyZKForm::FindClientBackGround(TFingerCallback aCallback)
{
    EndFingerVerify();
    if (!m_engine || FpcHandle == 0)
        return;
    m_background = std::move(aCallback);
    m_engine->Start([this](int aIndex) {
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
    if (own.isEmpty()) {
        r.rtnIfNoFP = true;
        aCallback(false, r);
        return;
    }
    const TFingerCallback background = m_background;
    EndFingerVerify();
    m_engine->SetTemplates(client_finger_verify_zk_frm::keyed(own));
    lblInfo->setText(u"请会员 "_s + aClientID + u" 按手指"_s);
    m_engine->Start([this](int aIndex) {
        if (aIndex >= 0)
            accept();
        else
            lblInfo->setText(u"指纹不匹配, 请重按"_s);
    });
    const int result = Runner()(*this);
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
