/*
 * Lists a member's picture files and shows the selected one, either stretched to the window or at
 * its real size. SetClientID sets the member and calls Refresh, which fills the list and selects
 * the first row; that selection reaches ShowSelected through the list's signal. Import and delete
 * change the files through TCaseHistoryPhotos and then call Refresh, so the list is read anew. The
 * size choice is kept in an ini file in the station folder.
 */
#include "CaseHistoryPhotoFrm.h"

#include "ClientEditLogic.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace case_history_photo_frm {

QString chpIni()
{
    return stationFolder() + u"/GridIni/CaseHistoryPhoto.ini"_s;
}

} // namespace case_history_photo_frm

TCaseHistoryPhotoForm::TCaseHistoryPhotoForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"CaseHistoryPhotoForm"_s);
    setWindowTitle(u"病历图片显示"_s);
    setWindowFlag(Qt::Window);
    auto* root = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    lbPhotoFileName = new QListWidget(this);
    lbPhotoFileName->setMaximumWidth(260);
    left->addWidget(lbPhotoFileName, 1);
    btnImport = new QPushButton(u"上传(&I)"_s, this);
    btnDelete = new QPushButton(u"删除(&D)"_s, this);
    cbShowRealSize = new QCheckBox(u"显示实际大小"_s, this);
    for (QWidget* w : std::initializer_list<QWidget*>{btnImport, btnDelete, cbShowRealSize})
        left->addWidget(w);
    root->addLayout(left);
    scrPhoto = new QScrollArea(this);
    imgPhoto = new QLabel(scrPhoto);
    imgPhoto->setAlignment(Qt::AlignCenter);
    scrPhoto->setWidget(imgPhoto);
    root->addWidget(scrPhoto, 1);

    // The stored choice is set before toggled is connected, so restoring it does not write the ini
    // file again. That is also why applyRealSize is called by hand below.
    cbShowRealSize->setChecked(TIniFile(case_history_photo_frm::chpIni())
                                   .ReadBool(u"CaseHistoryPhoto"_s, u"ShowRealSize"_s, false));
    applyRealSize();
    guardedConnect(cbShowRealSize, &QCheckBox::toggled, this, [this](bool aOn) {
        // The folder is created first, as it may not exist yet when the choice is first stored.
        QDir().mkpath(stationFolder() + u"/GridIni"_s);
        TIniFile(case_history_photo_frm::chpIni())
            .WriteBool(u"CaseHistoryPhoto"_s, u"ShowRealSize"_s, aOn);
        applyRealSize();
    });
    guardedConnect(lbPhotoFileName, &QListWidget::currentRowChanged, this,
                   [this] { ShowSelected(); });
    // A double click on the row already current changes no row, so it needs its own connection to
    // load the picture again.
    guardedConnect(lbPhotoFileName, &QListWidget::itemDoubleClicked, this,
                   [this] { ShowSelected(); });
    guardedConnect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    guardedConnect(btnImport, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this, QString(), QString(),
            u"All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image "
            u"File (*.jpeg);;Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles "
            u"(*.emf);;Metafiles (*.wmf)"_s);
        if (!file.isEmpty())
            Import(file);
    });
}

void TCaseHistoryPhotoForm::applyRealSize()
{
    const bool real = cbShowRealSize->isChecked();
    // When not at real size, the scroll area stretches the label to its viewport and the label
    // stretches the picture with it, without keeping the proportions. At real size the label takes
    // the picture's own size and the area scrolls.
    scrPhoto->setWidgetResizable(!real);
    imgPhoto->setScaledContents(!real);
    if (real)
        imgPhoto->adjustSize();
}

void TCaseHistoryPhotoForm::SetClientID(const QString& aClientID)
{
    m_clientID = aClientID.trimmed();
    Refresh();
}

void TCaseHistoryPhotoForm::Refresh()
{
    lbPhotoFileName->clear();
    imgPhoto->clear();
    const QStringList files = TCaseHistoryPhotos::Files(m_clientID);
    lbPhotoFileName->addItems(files);
    // The list has no current row after filling, so this selection is what brings up the first
    // picture. A member without pictures keeps an empty view.
    if (!files.isEmpty())
        lbPhotoFileName->setCurrentRow(0);
}

void TCaseHistoryPhotoForm::ShowSelected()
{
    const QListWidgetItem* item = lbPhotoFileName->currentItem();
    // Cleared before the item is tested, so losing the selection also removes the old picture. A
    // file that cannot be read gives a null pixmap and the view stays empty.
    imgPhoto->clear();
    if (!item)
        return;
    QPixmap picture(TCaseHistoryPhotos::Folder(m_clientID) + u'/' + item->text());
    imgPhoto->setPixmap(picture);
    // At real size the scroll area no longer resizes the label, so it has to be fitted to each new
    // picture.
    if (cbShowRealSize->isChecked())
        imgPhoto->adjustSize();
}

void TCaseHistoryPhotoForm::Import(const QString& aFile)
{
    QString message;
    const QString stored = TCaseHistoryPhotos::Import(m_clientID, aFile, message);
    // An empty result means the import failed, and message holds the reason.
    if (stored.isEmpty()) {
        MsgBox(message);
        return;
    }
    Refresh();
    // Refresh has selected the first row, so the new picture is looked up by the file name it was
    // stored under, without its folder.
    const auto found = lbPhotoFileName->findItems(QFileInfo(stored).fileName(), Qt::MatchExactly);
    if (!found.isEmpty())
        lbPhotoFileName->setCurrentItem(found.first());
}

void TCaseHistoryPhotoForm::btnDeleteClick()
{
    const QListWidgetItem* item = lbPhotoFileName->currentItem();
    if (!item)
        return;
    // The item's text is used before Refresh, which destroys the list items.
    TCaseHistoryPhotos::Remove(m_clientID, item->text());
    Refresh();
}
