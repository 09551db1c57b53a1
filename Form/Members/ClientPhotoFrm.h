#pragma once

#include "BaseFrm.h"
#include "ClientPhotoLogic.h"

#include <QDateTime>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;

// "会员照片": a member's pictures in the photo folder as thumbnails; a photo taken with the
// station's camera or a picture file copied in; pictures opened in the desktop's viewer or
// deleted. Nothing is written to the server.
class TClientPhotoForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TClientPhotoForm(QWidget* parent = nullptr);

    // Asks for the picture to import; a test puts its own.
    static std::function<QString(QWidget*)>& ChooseImportFile();

    // Public so that tests press them as the buttons do.
    bool edtIDExit();
    void bbtnRefreshClick();
    void bbtnPhotoClick();
    void bbtnImportClick();
    // Copies the picture in under the member's name.
    void ImportFile(const QString& aSource);
    void mmiSeeClick();
    void bbtnSeeAllClick();
    bool mmiDeleteClick();
    void ListView1SelectItem();

    // The thumbnail of a picture as the list shows it: 80 by 80 with its frames.
    static QImage Thumbnail(const QImage& aPicture, const QColor& aFace);

    TImageFileList ImageFileList;
    QLineEdit* edtID = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* edtDate = nullptr;
    QListWidget* ListView1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblFile = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnPhoto = nullptr;
    QPushButton* bbtnImport = nullptr;
    QPushButton* bbtnSeeAll = nullptr;
    QPushButton* bbtnReturn = nullptr;
    QMenu* PopupMenu1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    bool lookUp();
    QString photoFile(const QString& aExtension) const;
    QString m_name;
    QDateTime m_stamp;
    bool m_refreshing = false;
};
