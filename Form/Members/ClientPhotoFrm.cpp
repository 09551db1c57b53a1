/*
 * Shows a member's picture files as thumbnails and adds, opens or removes them. lookUp turns the
 * typed card number into m_name and m_stamp, from which photoFile builds a new file's name, so
 * taking or importing a picture looks the member up first. bbtnRefreshClick fills ListView1 and
 * ImageFileList with the same files in the same order, which lets a row number serve as the file
 * index. ListView1SelectItem carries the selected row over, and viewing and deleting act on that
 * current file.
 */
#include "ClientPhotoFrm.h"

#include "Camera.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

// The chooser is returned by reference and can be replaced by assignment; an empty path means that
// nothing was chosen.
std::function<QString(QWidget*)>& TClientPhotoForm::ChooseImportFile()
{
    static std::function<QString(QWidget*)> choose = [](QWidget* aParent) {
        return QFileDialog::getOpenFileName(aParent, u"导入照片"_s, QString(),
                                            u"图片文件 (*.jpg *.jpeg *.bmp)"_s);
    };
    return choose;
}

TClientPhotoForm::TClientPhotoForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"ClientPhotoForm"_s);
    setWindowTitle(u"会员照片"_s);

    edtID = new QLineEdit(this);
    edtID->setObjectName(u"edtID"_s);
    edtID->setMaxLength(20);
    // Lets eventFilter see the field lose focus, which is when the member is looked up.
    edtID->installEventFilter(this);
    lblName = new QLabel(this);
    lblName->setMinimumWidth(160);
    edtDate = new QLineEdit(this);
    edtDate->setReadOnly(true);
    edtDate->setFocusPolicy(Qt::NoFocus);
    bbtnRefresh = new QPushButton(u"刷新(&F)"_s, this);
    bbtnPhoto = new QPushButton(u"拍照(&P)"_s, this);
    bbtnImport = new QPushButton(u"导入(&D)"_s, this);
    bbtnSeeAll = new QPushButton(u"查看所有(&A)"_s, this);
    bbtnReturn = new QPushButton(u"返回(&R)"_s, this);

    ListView1 = new QListWidget(this);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(80, 80));
    // Leaves room for the 80 pixel icon and two lines of file name: a font height of 16 gives
    // cells 122 high.
    ListView1->setGridSize(QSize(150, 90 + ListView1->fontMetrics().height() * 2));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setWordWrap(true);
    ListView1->setTextElideMode(Qt::ElideMiddle);
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    QAction* see = PopupMenu1->addAction(u"查看"_s);
    QAction* remove = PopupMenu1->addAction(u"删除"_s);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    lblCount = new QLabel(StatusBar1);
    lblTime = new QLabel(StatusBar1);
    lblFile = new QLabel(StatusBar1);
    StatusBar1->addWidget(lblCount, 1);
    StatusBar1->addWidget(lblTime, 1);
    StatusBar1->addWidget(lblFile, 2);
    ProgressBar = new QProgressBar(StatusBar1);
    ProgressBar->setFixedWidth(200);
    ProgressBar->hide();
    StatusBar1->addPermanentWidget(ProgressBar);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"会员卡号:"_s, this));
    top->addWidget(edtID);
    top->addWidget(lblName);
    top->addWidget(new QLabel(u"拍照日期:"_s, this));
    top->addWidget(edtDate);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bbtnRefresh, bbtnPhoto, bbtnImport, bbtnSeeAll}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    bbtnReturn->setAutoDefault(false);
    buttons->addWidget(bbtnReturn);
    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(ListView1, 1);
    root->addLayout(buttons);
    root->addWidget(StatusBar1);
    resize(900, 600);
    edtID->setFocus();

    guardedConnect(bbtnRefresh, &QPushButton::clicked, this, &TClientPhotoForm::bbtnRefreshClick);
    guardedConnect(bbtnPhoto, &QPushButton::clicked, this, &TClientPhotoForm::bbtnPhotoClick);
    guardedConnect(bbtnImport, &QPushButton::clicked, this, &TClientPhotoForm::bbtnImportClick);
    guardedConnect(bbtnSeeAll, &QPushButton::clicked, this, &TClientPhotoForm::bbtnSeeAllClick);
    guardedConnect(see, &QAction::triggered, this, &TClientPhotoForm::mmiSeeClick);
    guardedConnect(remove, &QAction::triggered, this, [this] { mmiDeleteClick(); });
    guardedConnect(ListView1, &QListWidget::itemDoubleClicked, this,
                   [this](QListWidgetItem*) { mmiSeeClick(); });
    guardedConnect(ListView1, &QListWidget::currentRowChanged, this,
                   [this](int) { ListView1SelectItem(); });
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& aAt) {
        // The menu opens only over a picture. The point is relative to the viewport, so it is the
        // viewport that maps it to the screen.
        if (ListView1->itemAt(aAt))
            PopupMenu1->popup(ListView1->viewport()->mapToGlobal(aAt));
    });
    connect(bbtnReturn, &QPushButton::clicked, this, &QWidget::close);
}

bool TClientPhotoForm::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // Going to the return button skips the check, so a wrong number does not keep the user in the
    // window; an empty field is not checked either.
    if (aWatched == edtID && aEvent->type() == QEvent::FocusOut &&
        QApplication::focusWidget() != bbtnReturn && !edtID->text().trimmed().isEmpty())
        runGuarded(u"TClientPhotoForm.edtIDExit"_s, [this] {
            // An unknown number puts the focus back into the field.
            if (!edtIDExit())
                edtID->setFocus();
        });
    return TBaseForm::eventFilter(aWatched, aEvent);
}

// Cleared first, so an unknown number does not leave the former member's name behind. The time is
// taken once per look-up, and the date shown and the file names built afterwards both use it.
bool TClientPhotoForm::lookUp()
{
    m_name.clear();
    lblName->clear();
    const bool found = TClientPhotoLogic::FindMember(edtID->text().trimmed(), m_name);
    m_stamp = Clock::currentDateTime();
    edtDate->setText(TClientPhotoLogic::Stamp(m_stamp));
    if (!found) {
        MsgBox(u"您输入的会员不存在，请检查！"_s, MB::ICONINFORMATION);
        return false;
    }
    lblName->setText(m_name);
    return true;
}

bool TClientPhotoForm::edtIDExit()
{
    return lookUp();
}

// Depends on the last look-up for name and time. The result can be empty, and both callers stop on
// that before creating a folder.
QString TClientPhotoForm::photoFile(const QString& aExtension) const
{
    return TClientPhotoLogic::PhotoFileName(TClientPhotoLogic::PhotoFolder(),
                                            edtID->text().trimmed(), m_name, m_stamp, aExtension);
}

// Draws a raised outer frame and a sunken inner one, white and grey changing sides, and scales the
// picture so that its longer side takes 64 pixels.
QImage TClientPhotoForm::Thumbnail(const QImage& aPicture, const QColor& aFace)
{
    QImage thumb(80, 80, QImage::Format_RGB888);
    thumb.fill(aFace);
    QPainter p(&thumb);
    const QColor white(Qt::white);
    const QColor grey(128, 128, 128);
    // A frame from (x, y), w wide and h high: top and left in aTopLeft, the others in
    // aBottomRight.
    auto frame = [&p](int x, int y, int w, int h, const QColor& aTopLeft,
                      const QColor& aBottomRight) {
        p.setPen(aTopLeft);
        p.drawLine(x, y, x + w, y);
        p.drawLine(x, y, x, y + h);
        p.setPen(aBottomRight);
        p.drawLine(x, y + h, x + w, y + h);
        p.drawLine(x + w, y, x + w, y + h);
    };
    // The width and height are 79 because the lines include their end points: 0 to 79 covers all
    // 80 pixels.
    frame(0, 0, 79, 79, white, grey);
    if (aPicture.width() > aPicture.height()) {
        // For a 640 by 480 picture h is 48 and c is 8, so the inner frame starts at (7, 15) and
        // the picture is drawn from (8, 16) to (71, 64).
        const int h = aPicture.height() * 64 / aPicture.width();
        const int c = (64 - h) / 2;
        frame(7, c + 7, 64, h + 1, grey, white);
        p.drawImage(QRect(QPoint(8, c + 8), QPoint(71, c + 8 + h)), aPicture);
    } else {
        // Upright and square pictures come here; 480 by 640 gives w 48 and c 8. An empty picture
        // also does, and the lower bound of 1 avoids a division by zero.
        const int w = aPicture.width() * 64 / std::max(1, aPicture.height());
        const int c = (64 - w) / 2;
        frame(c + 7, 7, w + 1, 64, grey, white);
        p.drawImage(QRect(QPoint(c + 8, 8), QPoint(c + 8 + w, 71)), aPicture);
    }
    return thumb;
}

void TClientPhotoForm::bbtnRefreshClick()
{
    if (edtID->text().trimmed().isEmpty()) {
        MsgBox(u"请输入会员卡号"_s, MB::ICONINFORMATION);
        edtID->setFocus();
        return;
    }
    const QString folder = TClientPhotoLogic::PhotoFolder();
    // processEvents in the loop below can deliver another refresh while this one runs; the flag
    // turns it away. A folder that is not set or does not exist ends the call without a message.
    if (m_refreshing || folder.isEmpty() || !QDir(folder).exists())
        return;
    m_refreshing = true;
    // The prefix combines the number now in the field with the name from the last look-up, as this
    // method does not look the member up itself.
    ImageFileList.ChangeDir(folder, TClientPhotoLogic::NamePrefix(edtID->text().trimmed(), m_name));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    ListView1->clear();
    ProgressBar->setRange(0, ImageFileList.GetFileCount());
    ProgressBar->setValue(0);
    ProgressBar->show();
    // Undoes the disabled window, the wait cursor and the flag on every way out, exceptions
    // included; otherwise the window would stay locked.
    const auto restore = qScopeGuard([this] {
        ProgressBar->hide();
        setEnabled(true);
        QApplication::restoreOverrideCursor();
        m_refreshing = false;
    });
    QStringList readable;
    const QColor face = palette().color(QPalette::Button);
    for (const QString& file : ImageFileList.Files()) {
        QImageReader reader(file);
        // Goes by the file's content, so a picture with the wrong extension is still read.
        reader.setDecideFormatFromContent(true);
        const QImage picture = reader.read();
        if (picture.isNull()) {
            MsgBox(u"读取文件："_s + file +
                       u"时发生错误！\n该文件不是标准格式的文件，或者该文件已经被损坏！"_s,
                   MB::ICONERROR);
        } else {
            readable << file;
            // Passing ListView1 as parent appends the item, so the rows follow the order of
            // readable.
            auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(Thumbnail(picture, face))),
                                             QFileInfo(file).fileName(), ListView1);
            item->setData(Qt::UserRole, file);
        }
        ProgressBar->setValue(ProgressBar->value() + 1);
        // Keeps the progress bar moving while many files are read.
        QApplication::processEvents();
    }
    // Drops the unreadable files so that rows and indexes agree again: if b of a, b and c is
    // broken, row 1 shows c and index 1 must be c as well. The index of -1 then means that no
    // picture is chosen.
    ImageFileList.CopyStrListFile(readable);
    ImageFileList.SetIndex(-1);
    lblCount->setText(u"当前文件夹共有图片："_s + QString::number(ImageFileList.GetFileCount()) +
                      u"张"_s);
}

void TClientPhotoForm::bbtnPhotoClick()
{
    if (!lookUp())
        return;
    const QString file = photoFile(u".jpg"_s);
    if (file.isEmpty())
        return;
    // The folder may not be there yet for the first picture.
    QDir().mkpath(QFileInfo(file).absolutePath());
    TVideoForm video;
    video.PhotoPath = file;
    video.ShowModal();
    // The camera window's result is not asked for; the list is read again whether or not a photo
    // was taken.
    bbtnRefreshClick();
}

void TClientPhotoForm::bbtnImportClick()
{
    if (!lookUp())
        return;
    // Cancelling gives an empty path: nothing is copied, but the list is still refreshed.
    const QString source = ChooseImportFile() ? ChooseImportFile()(this) : QString();
    if (!source.isEmpty())
        ImportFile(source);
    bbtnRefreshClick();
}

void TClientPhotoForm::ImportFile(const QString& aSource)
{
    const QString suffix = QFileInfo(aSource).suffix();
    // Keeps the source's last extension: "a.b.jpeg" gives ".jpeg", and a name without one gets
    // none.
    const QString file = photoFile(suffix.isEmpty() ? QString() : u"."_s + suffix);
    if (file.isEmpty()) {
        MsgBox(u"导入失败：照片文件名不正确！"_s, MB::ICONINFORMATION);
        return;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The same picture imported twice in one look-up replaces the first copy.
    if (QFileInfo(file) != QFileInfo(aSource)) {
        QFile::remove(file);
        if (!QFile::copy(aSource, file))
            MsgBox(u"导入失败：文件复制出错，请检查！"_s, MB::ICONINFORMATION);
    }
}

void TClientPhotoForm::mmiSeeClick()
{
    const QString file = ImageFileList.GetCurFullFileName();
    // Does nothing without a current file or when no opener is installed.
    if (!file.isEmpty() && windowServices().openUrl)
        windowServices().openUrl(QUrl::fromLocalFile(file).toString());
}

void TClientPhotoForm::bbtnSeeAllClick()
{
    const QString folder = TClientPhotoLogic::PhotoFolder();
    if (!folder.isEmpty() && windowServices().openUrl)
        windowServices().openUrl(QUrl::fromLocalFile(folder).toString());
}

bool TClientPhotoForm::mmiDeleteClick()
{
    const QString file = ImageFileList.GetCurFullFileName();
    if (file.isEmpty())
        return false;
    if (!QFile::remove(file)) {
        MsgBox(u"删除文件失败，请检查！"_s, MB::ICONINFORMATION);
        return false;
    }
    // Rebuilds both lists and resets the index, so another picture has to be selected before the
    // next delete.
    bbtnRefreshClick();
    return true;
}

void TClientPhotoForm::ListView1SelectItem()
{
    const int row = ListView1->currentRow();
    // Set even for row -1, so that clearing the list also leaves no current file to open or
    // delete; the status texts then stay as they were.
    ImageFileList.SetIndex(row);
    if (row < 0)
        return;
    const QString file = ImageFileList.GetCurFullFileName();
    lblCount->setText(u"当前文件夹共有图片："_s + QString::number(ImageFileList.GetFileCount()) +
                      u"张"_s);
    lblTime->setText(QFileInfo(file).lastModified().toString(u"yyyy-MM-dd hh:mm:ss"_s));
    lblFile->setText(ImageFileList.GetCurFileName());
}

void TClientPhotoForm::keyPressEvent(QKeyEvent* aEvent)
{
    // Escape returns to the card number and selects it for overtyping, instead of closing the
    // window as a dialog would by default.
    if (aEvent->key() == Qt::Key_Escape) {
        edtID->setFocus();
        edtID->selectAll();
        return;
    }
    // Enter moves on to the next field, so a number typed in edtID is checked through the loss of
    // focus.
    if (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    TBaseForm::keyPressEvent(aEvent);
}
