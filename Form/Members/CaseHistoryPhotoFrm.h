#pragma once

#include "BaseFrm.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;

// "病历图片显示": the case pictures of a member, files in his folder under the photo folder;
// import, view and delete. Not modal; the member editor keeps one.
class TCaseHistoryPhotoForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCaseHistoryPhotoForm(QWidget* parent = nullptr);

    QString ClientID() const { return m_clientID; }
    // The member; his pictures are listed again.
    void SetClientID(const QString& aClientID);

    // "上传(&I)" with the file chosen (the dialog is the button's), "删除(&D)", the list.
    void Import(const QString& aFile);
    void btnDeleteClick();
    void Refresh();
    void ShowSelected();

    QListWidget* lbPhotoFileName = nullptr;
    QLabel* imgPhoto = nullptr;
    QScrollArea* scrPhoto = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnDelete = nullptr;
    QCheckBox* cbShowRealSize = nullptr;

private:
    void applyRealSize();
    QString m_clientID;
};
