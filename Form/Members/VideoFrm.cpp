/*
 * Runs the photo window from taking a still to storing it. btnTakeClick writes each still to one
 * scratch path, and btnOKClick copies that file to the caller's path, so the two share state
 * through the file on disk as well as through m_saved. Install hooks the window into TVideoForm,
 * whose callers get back only whether a photo was stored.
 */
#include "VideoFrm.h"

#include "Camera.h"
#include "GuardedConnect.h"
#include "MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TVideoCaptureForm::TVideoCaptureForm(const QString& aPhotoPath, QWidget* parent)
    : QDialog(parent), m_photoPath(aPhotoPath)
{
    setObjectName(u"TVideoCaptureForm"_s);
    setWindowTitle(u"拍照"_s);
    auto* root = new QVBoxLayout(this);
    lblPreview = new QLabel(u"按“拍照”取一张照片"_s, this);
    lblPreview->setObjectName(u"lblPreview"_s);
    lblPreview->setAlignment(Qt::AlignCenter);
    lblPreview->setMinimumSize(480, 360);
    // The still is scaled to the box; its own size must not grow the window.
    lblPreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    lblPreview->setFrameShape(QFrame::StyledPanel);
    root->addWidget(lblPreview, 1);
    auto* bar = new QHBoxLayout;
    btnTake = new QPushButton(u"拍照(&P)"_s, this);
    btnTake->setObjectName(u"btnTake"_s);
    btnOK = new QPushButton(u"确定(&O)"_s, this);
    btnOK->setObjectName(u"btnOK"_s);
    btnCancel = new QPushButton(u"取消(&C)"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnOK->setEnabled(false);
    bar->addStretch(1);
    bar->addWidget(btnTake);
    bar->addWidget(btnOK);
    bar->addWidget(btnCancel);
    root->addLayout(bar);
    btnTake->setDefault(true);
    setFocusProxy(btnTake);
    guardedConnect(btnTake, &QPushButton::clicked, this, [this] { btnTakeClick(); });
    guardedConnect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The station camera saves in the format the name says; the caller's name decides it.
    const QString suffix = QFileInfo(aPhotoPath).suffix();
    // A photo path ending in ".png" gives "still.png"; a path without a suffix gives "still.jpg".
    m_still = m_scratch.filePath(u"still."_s + (suffix.isEmpty() ? u"jpg"_s : suffix));
}

void TVideoCaptureForm::btnTakeClick()
{
    // The previous still goes first, so that the exists() test below can only be met by a new
    // file. A failed retake therefore also loses the earlier still, and OK is disabled again.
    QFile::remove(m_still);
    // The station camera tells the cashier itself why a still failed.
    const bool taken =
        m_scratch.isValid() && StillCamera().CaptureStill(m_still) && QFileInfo::exists(m_still);
    btnOK->setEnabled(taken);
    if (!taken) {
        lblPreview->setPixmap({});
        lblPreview->setText(u"没有拍到照片，请重新拍照"_s);
        return;
    }
    const QPixmap still(m_still);
    lblPreview->setPixmap(
        still.scaled(lblPreview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // From here Enter confirms the still; until the first success it takes one.
    btnOK->setDefault(true);
    btnOK->setFocus();
}

void TVideoCaptureForm::btnOKClick()
{
    // The method is public and can be called without the button, so the disabled state of btnOK
    // alone does not guarantee a still.
    if (!QFileInfo::exists(m_still))
        return;
    // QFile::copy neither creates folders nor overwrites an existing file, hence mkpath and remove
    // before it.
    QDir().mkpath(QFileInfo(m_photoPath).absolutePath());
    QFile::remove(m_photoPath);
    if (!QFile::copy(m_still, m_photoPath)) {
        MsgBox(u"照片保存失败: "_s + m_photoPath, MB::ICONERROR);
        // The window stays open with m_saved false, and the still is kept, so OK can be pressed
        // again.
        return;
    }
    m_saved = true;
    accept();
}

std::function<void(TVideoCaptureForm&)>& TVideoCaptureForm::ModalRunner()
{
    static std::function<void(TVideoCaptureForm&)> runner = [](TVideoCaptureForm& w) { w.exec(); };
    return runner;
}

void TVideoCaptureForm::Install()
{
    // The runner is looked up at each opening, so one set after Install still takes effect.
    // Saved() is read before the local window, and its scratch folder with it, is destroyed.
    TVideoForm::Window() = [](const QString& aPhotoPath) {
        TVideoCaptureForm w(aPhotoPath);
        ModalRunner()(w);
        return w.Saved();
    };
}
