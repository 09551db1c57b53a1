/*
 * Shows a hint with a link and, when the link is clicked, opens the address that was read from
 * System.ini at construction.
 */
#include "DownloadLogViewerFrm.h"

#include "ShellServices.h"

#include "AppInfo.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TDownloadLogViewerForm::TDownloadLogViewerForm(QWidget* parent, const QString& aAppPath)
    : QDialog(parent)
{
    setObjectName(u"DownloadLogViewerForm"_s);
    setWindowTitle(u"下载日志查看器"_s);
    const TAppInfo info(aAppPath.isEmpty() ? TAppInfo::ExecutableFolder() : aAppPath);
    m_address = info.SystemIniNodeValue(u"Option"_s, u"LogViewerDownloadUrl"_s).trimmed();
    auto* hint = new QLabel(
        u"当前没有可以使用的日志查看器, 请点击以下链接下载,  下载完成后放到软件根目录"_s, this);
    hint->setWordWrap(true);
    LinkLabel1 = new QLabel(this);
    LinkLabel1->setObjectName(u"LinkLabel1"_s);
    LinkLabel1->setTextFormat(Qt::RichText);
    // The href only makes the text clickable: the label reports the click through linkActivated,
    // and the real target comes from m_address.
    LinkLabel1->setText(u"<a href=\"download\">日志查看器.exe</a>"_s);
    connect(LinkLabel1, &QLabel::linkActivated, this, [this] { LinkLabel1LinkClick(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(LinkLabel1);
}

void TDownloadLogViewerForm::LinkLabel1LinkClick()
{
    // QUrl keeps the scheme in lower case, so a setting written in capitals still matches, while
    // an address without a scheme opens nothing.
    const QUrl url(m_address);
    // Only a web address goes to the browser; an unset or other setting opens nothing.
    if (url.isValid() && (url.scheme() == u"https"_s || url.scheme() == u"http"_s))
        shellServices().openUrl(url);
}
