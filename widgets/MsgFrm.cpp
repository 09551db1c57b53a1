#include "MsgFrm.h"

#include "BalloonHint.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "PictureResource.h"
#include "WindowServices.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

TMsgFormDisplay& msgFormDisplay()
{
    static TMsgFormDisplay display;
    return display;
}

} // namespace

QString TMsgFormLogic::versionText(const QString& aVersion, const QString& aTenant,
                                   const QString& aShopID)
{
    return aVersion + u" 租户:"_s + aTenant + u" 店号:"_s + aShopID;
}

QString TMsgFormLogic::copyText(const QString& aTitle, const QString& aVersion,
                                const QString& aTenant, const QString& aShopID,
                                const QString& aMsg, const QString& aLastExceptionText)
{
    return u"标题:"_s + aTitle + u"\r\n版本:"_s + versionText(aVersion, aTenant, aShopID) +
           u"\r\n信息:"_s + aMsg + u"\r\n位置:"_s + aLastExceptionText;
}

QString TMsgFormLogic::builtInLink()
{
    return u"<a href=\"https://kb.lanshuo.cn/\">访问岚朔知识库</a>"_s;
}

QString TMsgFormLogic::linkCaption(const QString& aSystemIni)
{
    if (QFile::exists(aSystemIni)) {
        const TIniFile ini(aSystemIni);
        if (ini.ValueExists(u"MsgForm"_s, u"Link"_s))
            return ini.ReadString(u"MsgForm"_s, u"Link"_s, QString());
    }
    return builtInLink();
}

bool TMsgFormLogic::isOpenableLink(const QString& aLink)
{
    const QUrl url(aLink.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http"_s || scheme == u"https"_s) && !url.host().isEmpty();
}

TMsgForm::TMsgForm(QWidget* parent) : QDialog(parent)
{
    initWidgetResources();
    setObjectName(u"MsgForm"_s);
    setWindowTitle(u"岚朔温馨提示"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(448, 274);
    QFont f(u"Tahoma"_s);
    f.setPixelSize(13);
    setFont(f);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(u"lblTitle"_s);
    lblVersion = new QLabel(this);
    lblVersion->setObjectName(u"lblVersion"_s);
    lblVersion->setStyleSheet(u"color: blue"_s);
    mmoMessage = new QPlainTextEdit(this);
    mmoMessage->setObjectName(u"mmoMessage"_s);
    mmoMessage->setReadOnly(true);
    mmoMessage->setFrameShape(QFrame::NoFrame);
    mmoMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmoMessage->setBackgroundRole(QPalette::Button);
    mmoMessage->viewport()->setAutoFillBackground(false);
    mmoMessage->setStyleSheet(u"QPlainTextEdit { background: palette(button); }"_s);

    btnCopy = new QToolButton(this);
    btnCopy->setObjectName(u"btnCopy"_s);
    btnCopy->setIcon(QIcon(u":/icons/copycell.png"_s));
    btnCopy->setToolTip(u"复制"_s);
    btnStackTrace = new QToolButton(this);
    btnStackTrace->setObjectName(u"btnStackTrace"_s);
    btnStackTrace->setIcon(QIcon(u":/icons/stacktrace.png"_s));
    btnStackTrace->setToolTip(u"位置"_s);
    btnStackTrace->setVisible(false);

    llGoToHelp = new QLabel(this);
    llGoToHelp->setObjectName(u"llGoToHelp"_s);
    llGoToHelp->setTextFormat(Qt::RichText);
    llGoToHelp->setOpenExternalLinks(false);
    llGoToHelp->setText(TMsgFormLogic::linkCaption(systemIniPath()));
    btnOK = new QPushButton(u"确认"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    QFont bold = btnOK->font();
    bold.setBold(true);
    btnOK->setFont(bold);
    btnOK->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"标题"_s, this), 0, 0);
    grid->addWidget(lblTitle, 0, 1, 1, 2);
    grid->addWidget(new QLabel(u"版本"_s, this), 1, 0);
    grid->addWidget(lblVersion, 1, 1, 1, 2);
    grid->addWidget(new QLabel(u"信息"_s, this), 2, 0, Qt::AlignTop);
    grid->addWidget(mmoMessage, 2, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(btnCopy);
    side->addWidget(btnStackTrace);
    side->addStretch();
    grid->addLayout(side, 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(llGoToHelp);
    bottom->addStretch();
    bottom->addWidget(btnOK);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(bottom);

    connect(btnOK, &QPushButton::clicked, this, [this] { done(IDYES); });
    guardedConnect(btnCopy, &QToolButton::clicked, this, &TMsgForm::btnCopyClick);
    guardedConnect(btnStackTrace, &QToolButton::clicked, this, &TMsgForm::btnStackTraceClick);
    guardedConnect(llGoToHelp, &QLabel::linkActivated, this, &TMsgForm::llGoToHelpLinkClick);
}

void TMsgForm::SetTitle(const QString& aValue)
{
    FTitle = aValue;
    lblTitle->setText(aValue);
    lblTitle->setToolTip(aValue);
}

void TMsgForm::SetVersion(const QString& aValue)
{
    FVersion = aValue;
    const TWindowServices& s = windowServices();
    lblVersion->setText(TMsgFormLogic::versionText(aValue, s.tenantCode(), s.shopId()));
}

void TMsgForm::SetMsg(const QString& aValue)
{
    FMsg = aValue;
    mmoMessage->clear();
    mmoMessage->setPlainText(aValue);
}

void TMsgForm::SetLastExceptionText(const QString& aValue)
{
    FLastExceptionText = aValue;
    btnStackTrace->setVisible(!aValue.isEmpty());
}

void TMsgForm::btnCopyClick()
{
    const TWindowServices& s = windowServices();
    QApplication::clipboard()->setText(TMsgFormLogic::copyText(
        FTitle, FVersion, s.tenantCode(), s.shopId(), FMsg, FLastExceptionText));
    ShowControlBalloonHint(this, btnCopy, u"扫码关注并把复制的内容发送到公众号,\r\n即可获得帮助"_s);
}

void TMsgForm::done(int r)
{
    HideBalloonHint();
    QDialog::done(r);
}

void TMsgForm::btnStackTraceClick()
{
    MsgBox(FLastExceptionText, msgBoxCaption(), MB::OK);
}

void TMsgForm::llGoToHelpLinkClick(const QString& aLink)
{
    if (TMsgFormLogic::isOpenableLink(aLink))
        windowServices().openUrl(aLink.trimmed());
}

void ShowMsgForm(QWidget* aForm, const QString& aMsg, const QString& aExceptionText)
{
    Q_UNUSED(aForm);
    ShowMsgForm(aMsg, aExceptionText);
}

void ShowMsgForm(const QString& aMsg, const QString& aExceptionText)
{
    if (msgFormDisplay()) {
        msgFormDisplay()(aMsg, aExceptionText);
        return;
    }
    TMsgForm form(QApplication::activeWindow());
    form.SetTitle(gSystemParameter.ProjectCaption);
    form.SetVersion(windowServices().version());
    form.SetMsg(aMsg);
    form.SetLastExceptionText(aExceptionText);
    form.exec();
}

void setMsgFormDisplay(TMsgFormDisplay display)
{
    msgFormDisplay() = std::move(display);
}

RecordingMsgForm::RecordingMsgForm()
{
    setMsgFormDisplay([this](const QString& msg, const QString& exceptionText) {
        m_shown.append({msg, exceptionText});
    });
}

RecordingMsgForm::~RecordingMsgForm()
{
    setMsgFormDisplay({});
}
