#pragma once

#include <QDialog>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QLabel;
class QPushButton;

// The capture window of the member and worker photos: "拍照(&P)" takes a still with the
// station's camera (again, as often as the cashier likes) and shows it; "确定(&O)" keeps the
// last still in the photo file, "取消(&C)" keeps nothing. The still waits in a scratch folder
// until OK, so a cancelled window never leaves a half-chosen picture where the caller looks
// for the photo.
class TVideoCaptureForm : public QDialog
{
    Q_OBJECT
public:
    explicit TVideoCaptureForm(const QString& aPhotoPath, QWidget* parent = nullptr);

    void btnTakeClick();
    void btnOKClick();
    // Whether OK stored a still in the photo file.
    bool Saved() const { return m_saved; }

    // How the window is shown (modally); tests drive it instead.
    static std::function<void(TVideoCaptureForm&)>& ModalRunner();
    // Makes this window the one every photo step opens.
    static void Install();

    QLabel* lblPreview = nullptr;
    QPushButton* btnTake = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    QString m_photoPath;
    QTemporaryDir m_scratch;
    QString m_still;
    bool m_saved = false;
};
