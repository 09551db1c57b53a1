#pragma once

#include "BaseFrm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "IC卡设置": the member card reader of the station ("System.ini" [ICard]: the reader type
// Key, the visual-card printer's port Com, "明华只读序列号" OnlyReadSN), and the object the
// card windows read and write cards through while one operation runs. The card operations
// go to the installed reader (devices/ICCard.h), "no device" on a station without one.
class TICardForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TICardForm(QWidget* parent = nullptr);
    ~TICardForm() override;

    bool CheckCard();
    // The plain content; with "明华只读序列号" the card's serial instead.
    bool ReadAsciiData(QString& oData);
    bool ReadEncryptAsciiData(QString& oData, const QString& aCardKey);
    QString ShowCardSNR();
    bool WriteAsciiData(const QString& aData);
    bool WriteEncryptAsciiData(const QString& aData, const QString& aCardKey);

    // "测试": shows the serial of the card on the reader, never its data or the key.
    void btnTestClick();
    // "保存(&S)": the settings into "System.ini", the printer's port opened anew.
    void btnSaveClick();

    // Reads [ICard] and puts the station's visual-card printer in place; with [ICard]
    // FakeCardFile set (off by default) the file-backed reader of the walk-through too.
    static void InstallStationDevices();

    QComboBox* cbbKey = nullptr;
    QLineEdit* edtCom = nullptr;
    QCheckBox* cbOnlyReadSN = nullptr;
    QLineEdit* edtSerial = nullptr;
    QPushButton* btnTest = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnClose = nullptr;
};

// The card window of the card operation under way (the visual-card eject uses it); null
// between operations.
TICardForm*& ICardForm();

// One card operation: a reader window made into ICardForm() and freed, and the variable
// cleared, however the operation ends.
class TICardOperation
{
public:
    TICardOperation();
    ~TICardOperation();
    TICardOperation(const TICardOperation&) = delete;
    TICardOperation& operator=(const TICardOperation&) = delete;
    TICardForm& operator*() const { return *m_form; }
    TICardForm* operator->() const { return m_form; }

private:
    TICardForm* m_form;
};
