#pragma once

#include "WorkerFormParts.h"

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

// "谈话记录": the talks with one worker, entered one by one or from a talk type's template.
class TTalkEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTalkEdiTForm(QWidget* parent = nullptr);
    ~TTalkEdiTForm() override;

    // -1: an empty list, the worker to be typed; another key: that talk.
    void SetAutoID(int aAutoID);
    // All talks held with the worker (archive number).
    void SetWorkerID(const QString& aArchivesID);
    // Leaving the worker number: his name; false when nobody has it.
    bool WorkerExit();
    void AddClick();
    // The talks of a talk type's template for the worker shown.
    void ApplyTemplate(const QString& aTalkType);
    // True when saved.
    bool SaveClick();

    TClientDataSet& Talks() { return m_talks; }
    QLineEdit* edtWorkerID = nullptr;
    QLabel* lblName = nullptr;
    QCheckBox* chkUnfinished = nullptr;
    TDataSetGrid* grid = nullptr;
    QComboBox* cbbHolder = nullptr;
    QDateTimeEdit* dtpTalkDate = nullptr;
    QComboBox* cbbType = nullptr;
    QCheckBox* chkCommit = nullptr;
    QPlainTextEdit* memRemark = nullptr;
    QMenu* pmTemplates = nullptr;
    // "设置模板": the talk templates, with right 11.
    QPushButton* btnSetTemplate = nullptr;
    QPushButton* btnSave = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    QString interviewee() const;
    void filterUnfinished();
    // The current talk into the boxes below the list, and back.
    void showTalk();
    void storeTalk();

    TClientDataSet m_talks;
    TClientDataSet m_workers;
    TClientDataSet m_types;
    TClientDataSet m_lines;
    int m_autoID = -1;
    bool m_showing = false;
};

// "谈话浏览": the talks entered in a period, or those due within the shop's reminder days.
class TTalkBrowseForm : public WorkerFormParts::TWorkerDueListForm
{
    Q_OBJECT
public:
    explicit TTalkBrowseForm(QWidget* parent = nullptr);

    // The gateway's opening: modal, in the reminder mode when aAwoke.
    static void Open(QWidget* aOwner, bool aAwoke);

protected:
    void ShowTexts() override;

private:
    TClientDataSet m_types;
    TClientDataSet m_workers;
};

// "谈话模板": the lines of each talk type's template, the talks a template adds (what is said,
// in detail, how many days on, held by whom).
class TTalkTemplateEdiTForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TTalkTemplateEdiTForm(QWidget* parent = nullptr);

    void LoadData();
    // Shows only the lines of the talk type of row aRow of the type list.
    void ShowType(int aRow);
    // "+": a new line of the shown type; "-": an unsaved line cancelled, a stored one deleted.
    void AddClick();
    void DeleteClick();
    // True when saved.
    bool SaveClick();

    TClientDataSet& Lines() { return m_lines; }
    QListWidget* lstTypes = nullptr;
    TDataSetGrid* grid = nullptr;
    QComboBox* cbbHolder = nullptr;
    QPushButton *btnAdd = nullptr, *btnDelete = nullptr, *btnSave = nullptr, *btnRefresh = nullptr;
    QFrame* pnlSaved = nullptr;

private:
    QString shownType() const;
    void showHolder();

    TClientDataSet m_lines;
    TClientDataSet m_types;
    TClientDataSet m_workers;
    bool m_showing = false;
};
