#pragma once

#include "dataset/ClientDataSet.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDataSetGrid;

// What the window lists: the open lines of a room ("F_ROOMID") or of a receipt
// ("F_RECEIVEID").
struct TSearchConsumeCaseHistory
{
    QString SearchType;
    QString SearchValue;
};

// "消费理疗": for each service line of the open bills of a room (or a receipt) the therapy the
// member received (body or, for items of the kind "足穴", foot therapy), with the member's
// stored plan beside it, plan templates, the therapy sheet and the member's last twenty
// records. The room boards open it by setting SearchType, then SearchValue.
class TConsumeCaseHistoryForm : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString SearchType READ searchType WRITE setSearchType)
    Q_PROPERTY(QString SearchValue READ searchValue WRITE setSearchValue)
public:
    explicit TConsumeCaseHistoryForm(QWidget* parent = nullptr);
    ~TConsumeCaseHistoryForm() override;

    // The members gateway's "消费理疗" opens this window modally.
    static void InstallGateway();

    // Stores the search, sets the title and loads the lines.
    void SetCaseHistoryType(const TSearchConsumeCaseHistory& aType);
    QString searchType() const { return FCaseHistoryType.SearchType; }
    QString searchValue() const { return FCaseHistoryType.SearchValue; }
    void setSearchType(const QString& aType) { FCaseHistoryType.SearchType = aType; }
    void setSearchValue(const QString& aValue);

    // The point ids of the sheet, in order and each once: every character of the texts that
    // is no digit separates, and only ids of the shared point list count.
    static QStringList PointIDs(const QStringList& aTexts, const TClientDataSet* aPoints);

    // The handlers, public so that tests drive them as the controls do.
    void SelectItem(int aRow);
    void dbeIDExit();
    void dblcehClientNameExit();
    void ChooseField(const QString& aField);
    void cbbMedicalRecordExit();
    void bbtnSaveClick();
    void bbtnPrintClick();

    TClientDataSet cdsVConsumeCaseHistory{QStringLiteral("cdsVConsumeCaseHistory")};
    TClientDataSet cdsConsumeCaseHistory{QStringLiteral("cdsConsumeCaseHistory")};
    TClientDataSet cdsClient{QStringLiteral("cdsClient")};
    TClientDataSet cdsCaseHistory{QStringLiteral("cdsCaseHistory")};
    TClientDataSet cdsVConsumeCaseHistoryCourse{QStringLiteral("cdsVConsumeCaseHistoryCourse")};
    TClientDataSet cdsClientPoint{QStringLiteral("cdsClientPoint")};

    QTabWidget* pcMain;
    QLabel* lblTitle;
    TDataSetGrid* grdItems;
    QLineEdit* dbeID;
    QComboBox* dblcehClientName;
    QLabel* lblName;
    QLabel* lblVisits;
    QLabel* lblLastDate;
    QLabel* lblFirstDate;
    // The member's stored plan and the record's boxes, one per list field, in the order of
    // ListFields().
    QList<QLineEdit*> PlanBoxes;
    QList<QLineEdit*> RecordBoxes;
    QList<QPushButton*> RecordButtons;
    QComboBox* cbbMedicalRecord;
    QPlainTextEdit* mmoRemark;
    QPushButton* bbtnSave;
    QPushButton* btnCacel;
    QPushButton* bbtnPrint;
    QCheckBox* ckPrintCaseHistory;
    QFrame* pnlAWoke;
    TDataSetGrid* grdCourse;

    // The record's list fields (health soup, main, supporting and adjusting points,
    // meridians, acupuncture points, body parts).
    static const QStringList& ListFields();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadCaseItems();
    void loadCaseRecord(const QString& aID);
    bool loadCaseMember(const QString& aText);
    void emptyMember();
    void showRecord();
    void takeBoxes();
    void enableByKind();
    bool isFoot() const;
    bool editing() const;
    void printSheet();

    TSearchConsumeCaseHistory FCaseHistoryType;
    QString FConsumeID;
    QString FReceiveId;
    QString FKind;
    bool m_scrollAttached = true;
    bool m_lookingUp = false;
};
