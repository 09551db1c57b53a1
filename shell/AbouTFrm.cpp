/*
 * Builds the about box in code and fills in its picture and two version numbers while
 * constructing. The server version is fetched before the box can appear, and a failure there
 * leaves its label empty without stopping the dialog. The local version combines the program's own
 * version with a number looked up through the application folder.
 */
#include "AbouTFrm.h"

#include "AppInfo.h"
#include "Exception.h"
#include "KivAppInfo.h"
#include "MessageBox.h"
#include "PictureResource.h"
#include "proxies/SystemRuleClient.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TAbouTForm::TAbouTForm(QWidget* parent, const QString& aAppPath) : QDialog(parent)
{
    setObjectName(u"AbouTForm"_s);
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The program's title; the design's "关于" when the program has none.
    const QString title = QGuiApplication::applicationDisplayName();
    setWindowTitle(title.isEmpty() ? u"关于"_s : title);

    imgMain = new QLabel(this);
    imgMain->setObjectName(u"imgMain"_s);
    // The picture is stretched to the label, whose width is fixed, so its own pixel size does not
    // affect the layout.
    imgMain->setScaledContents(true);
    imgMain->setFixedWidth(385);
    lblServerVersion = new QLabel(this);
    lblServerVersion->setObjectName(u"lblServerVersion"_s);
    lblLocalVersion = new QLabel(this);
    lblLocalVersion->setObjectName(u"lblLocalVersion"_s);

    auto* versions = new QGridLayout;
    versions->addWidget(new QLabel(u"服务器版本:"_s, this), 0, 0);
    versions->addWidget(lblServerVersion, 0, 1);
    versions->addWidget(new QLabel(u"主程序版本:"_s, this), 1, 0);
    versions->addWidget(lblLocalVersion, 1, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(versions);
    for (const char16_t* line : {u"岚朔软件", u"门店收银与会员管理系统", u"前台收银、会员、员工与报表",
                                 u"技术服务热线: 400-000-0000", u"版权所有, 保留一切权利"})
        right->addWidget(new QLabel(QString::fromUtf16(line), this));
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(imgMain);
    layout->addLayout(right, 1);

    try {
        TPictureResource().FillJpgRes(imgMain, u"About_JPG"_s);
    } catch (const Exception&) {
        // No picture library: the box shows without it.
    }
    try {
        lblServerVersion->setText(TSystemRuleClient().GetServeVersion());
    } catch (const std::exception& e) {
        // The message is shown from inside the constructor, so the user sees it before the about
        // box itself.
        MsgBox(exceptionMessage(e), msgBoxCaption(), MB::ICONINFORMATION);
    }
    lblLocalVersion->setText(LocalVersion(aAppPath));
}

QString TAbouTForm::LocalVersion(const QString& aAppPath)
{
    QString version;
    if (!TKivAppInfo::GetVersion(version) || version.isEmpty())
        return QString();
    const TAppInfo info(aAppPath.isEmpty() ? TAppInfo::ExecutableFolder() : aAppPath);
    return version + u'.' + QString::number(info.SubsidiaryVersion());
}
