#pragma once

#include "BaseFrm.h"
#include "WorkerEditLogic.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QFrame;
class TDataSetGrid;
class TFieldLinks;

// "职员编辑": one worker entered or changed, with his card and its rights, photo, contacts and
// the doors to his skills, shift template and important dates.
class TWorkerEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TWorkerEdiTForm(QWidget* parent = nullptr);

    // An archive number loads that worker; empty prepares a new one.
    void SetID(const QString& aID);
    QString ID() const { return FID; }
    bool FCanChangeID = false;
    // A photo was taken and is not saved yet.
    bool IsPhoto = false;

    // True when saved.
    bool bbtnSaveClick();
    void bbtnPhotoClick();
    // "导入(&D)": a picture file as the worker's photo, with its thumbnail.
    void bbtnImportClick();
    // "排班(&D)": the stored worker's shift schedule of this month.
    void btnDisposeClick();
    // The picture file "导入(&D)" takes; tests answer it.
    std::function<QString()> ChoosePicture;
    // The thumbnail of the imported picture (empty for a photo taken).
    QString SpicStr;
    // Only the card group may be changed (right 299 without 298).
    bool IsCardGroupOnly() const { return m_cardGroupOnly; }
    void btnWorkerSkillClick();
    void bbtnWarnClick();

    TWorkerEditLogic& Logic() { return m_logic; }
    // The photo file of the worker shown: the photo folder + number + name + ".jpg".
    QString PhotoFile() const;

    QLineEdit* dbeID = nullptr;
    QLineEdit* dbeName = nullptr;
    QComboBox* cbbSex = nullptr;
    QComboBox* cbbShop = nullptr;
    QComboBox* cbbHeadship = nullptr;
    QComboBox* cbbState = nullptr;
    QDateEdit* deBorn = nullptr;
    QDateEdit* deJoin = nullptr;
    QDateEdit* deLunar = nullptr;
    QComboBox* cbbZodiac = nullptr;
    QComboBox* cbbDisposeOption = nullptr;
    QLineEdit* dbeCardID = nullptr;
    QComboBox* cbbCardType = nullptr;
    QListWidget* lstPopedom = nullptr;
    QLabel* lblPopedom = nullptr;
    QLineEdit* dbeAttID = nullptr;
    QLabel* lblAttID = nullptr;
    QLabel* imgPhoto = nullptr;
    QTabWidget* pages = nullptr;
    TDataSetGrid* grdContact = nullptr;
    QCheckBox* chkCopy = nullptr;
    QComboBox* cbbCopyWorker = nullptr;
    QComboBox* cbbTeam = nullptr;
    QComboBox* cbbWorkerRoom = nullptr;
    QDateEdit* deStartWorking = nullptr;
    QDateEdit* deDimission = nullptr;
    QLineEdit* dbeTrueName = nullptr;
    QLineEdit* dbeQQ = nullptr;
    QLineEdit* dbeDocument = nullptr;
    QLineEdit* dbeStature = nullptr;
    QComboBox* cbbDiploma = nullptr;
    QPlainTextEdit* mmoFamily = nullptr;
    QPlainTextEdit* mmoExperience = nullptr;
    // "职务标记": shown only with the worker queue.
    QLabel* lblTraits = nullptr;
    QListWidget* lstTraits = nullptr;
    // Alt+F11: every template message once to the worker, after a warning; tests answer it
    // (the open id and platform user id in, the number the relay took out).
    void WeChatTestClick();
    std::function<int(const QString& aOpenId, const QString& aKivUserId)> SendTestMessages;
    // Leaving the worker number: false (and said, the focus back on it) when another worker
    // has it.
    bool dbeIDExit();
    // Leaving the scheduling option: the copy picker lists the workers of the option chosen.
    void FilterCopyWorkers();
    QPushButton* bbtnSave = nullptr;
    QFrame* pnlSaved = nullptr;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void showWorker();
    void buildRights(bool aTickStored);
    void writeControls();
    TWorkerEditLogic::Choices choices() const;

    // Shows a picture file in the photo box (no picture when it cannot be read).
    void showPicture(const QString& aFile);
    // A photo needs the worker's number and name first; false (and said) without them.
    bool photoHasItsName();
    void applyCardGroupOnly();

    TWorkerEditLogic m_logic;
    TFieldLinks* m_links = nullptr;
    QWidget* m_basic = nullptr;
    QWidget* m_attRights = nullptr;
    QPushButton* m_btnDispose = nullptr;
    QLineEdit* m_idCard = nullptr;
    QPushButton* m_closeButton = nullptr;
    bool m_cardGroupOnly = false;
    QString FID;
    int m_contactTab = -1;
    // The workers whose schedule may be copied, whatever the picker shows.
    TClientDataSet m_copyWorkers;
};
