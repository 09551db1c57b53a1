/*
 * Provides the settings window of the station's card reader and the front through which card
 * windows reach the device. The card methods pass straight to the reader that ICCardReader()
 * supplies, except that a plain read can be answered with the serial number instead.
 * TICardOperation makes a form without showing it and publishes it through ICardForm() for as long
 * as the operation object lives. The constructor, the save button and InstallStationDevices share
 * one section of the station's ini file.
 */
#include "ICardFrm.h"

#include "ICCard.h"
#include "IniFile.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace icard_frm {

const QString kICardSection = u"ICard"_s;

// The reader types of [ICard] Key; "4" and "6" print visual cards on a serial port.
const std::pair<QStringView, QStringView> kTypes[] = {
    {u"0", u"0 - 接触式IC卡读写器"},
    {u"1", u"1 - 非接触M1卡读写器"},
    {u"2", u"2 - ID卡读卡器"},
    {u"3", u"3 - 双界面读写器"},
    {u"4", u"4 - 可视卡打印机"},
    {u"5", u"5 - 通用读写器"},
    {u"6", u"6 - 可视卡打印机(串口常开)"},
};

} // namespace icard_frm

// Returns a reference to the pointer itself, so TICardOperation can set and clear it. The pointer
// does not own the form.
TICardForm*& ICardForm()
{
    static TICardForm* form = nullptr;
    return form;
}

// There is one slot for the form. An operation started inside another would replace the outer form
// and leave null on ending, so operations must not be nested.
TICardOperation::TICardOperation() : m_form(new TICardForm)
{
    ICardForm() = m_form;
}

TICardOperation::~TICardOperation()
{
    // Cleared before the form is deleted, so code that asks ICardForm() during the deletion does
    // not get a dying window.
    ICardForm() = nullptr;
    delete m_form;
}

TICardForm::TICardForm(QWidget* parent) : TBaseForm(parent)
{

    setObjectName(u"ICardForm"_s);
    setWindowTitle(u"IC卡设置"_s);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbbKey = new QComboBox(this);
    cbbKey->setObjectName(u"cbbKey"_s);
    // The key goes in as the entry's data. Loading and saving use that data, so the captions can
    // be reworded without touching stored settings.
    for (const auto& [key, text] : icard_frm::kTypes)
        cbbKey->addItem(text.toString(), key.toString());
    edtCom = new QLineEdit(this);
    edtCom->setObjectName(u"edtCom"_s);
    edtCom->setPlaceholderText(u"/dev/ttyUSB0"_s);
    cbOnlyReadSN = new QCheckBox(u"明华只读序列号"_s, this);
    cbOnlyReadSN->setObjectName(u"cbOnlyReadSN"_s);
    edtSerial = new QLineEdit(this);
    edtSerial->setObjectName(u"edtSerial"_s);
    edtSerial->setReadOnly(true);
    form->addRow(u"读卡器类型"_s, cbbKey);
    form->addRow(u"可视卡串口"_s, edtCom);
    form->addRow(QString(), cbOnlyReadSN);
    form->addRow(u"卡序列号"_s, edtSerial);
    root->addLayout(form);
    auto* note = new QLabel(u"放卡后点击“测试”，读出卡序列号即读卡器正常。"_s, this);
    note->setWordWrap(true);
    root->addWidget(note);
    auto* buttons = new QHBoxLayout;
    btnTest = new QPushButton(u"测试(&T)"_s, this);
    btnSave = new QPushButton(u"保存(&S)"_s, this);
    btnClose = new QPushButton(u"关闭(&C)"_s, this);
    buttons->addStretch(1);
    for (QPushButton* b : {btnTest, btnSave, btnClose})
        buttons->addWidget(b);
    root->addLayout(buttons);
    root->addStretch(1);
    resize(460, 260);

    const TIniFile ini(systemIniPath());
    // The stored key is trimmed and looked up among the entries' data. A key that is not in the
    // list, such as "9", gives -1 and falls back to the first type.
    const int at =
        cbbKey->findData(ini.ReadString(icard_frm::kICardSection, u"Key"_s, u"0"_s).trimmed());
    cbbKey->setCurrentIndex(at >= 0 ? at : 0);
    edtCom->setText(ini.ReadString(icard_frm::kICardSection, u"Com"_s, QString()));
    cbOnlyReadSN->setChecked(ini.ReadInteger(icard_frm::kICardSection, u"OnlyReadSN"_s, 0) == 1);

    connect(btnTest, &QPushButton::clicked, this, [this] { btnTestClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    cbbKey->setFocus();
}

TICardForm::~TICardForm() = default;

bool TICardForm::CheckCard()
{
    return ICCardReader().CheckCard();
}

bool TICardForm::ReadAsciiData(QString& oData)
{
    // The box itself decides, not the ini file, so a tick counts before it is saved. In this mode
    // an empty serial is reported as a failed read.
    if (cbOnlyReadSN->isChecked()) {
        oData = ShowCardSNR();
        return !oData.isEmpty();
    }
    return ICCardReader().ReadAsciiData(oData);
}

bool TICardForm::ReadEncryptAsciiData(QString& oData, const QString& aCardKey)
{
    return ICCardReader().ReadEncryptAsciiData(oData, aCardKey);
}

QString TICardForm::ShowCardSNR()
{
    return ICCardReader().ShowCardSNR();
}

bool TICardForm::WriteAsciiData(const QString& aData)
{
    return ICCardReader().WriteAsciiData(aData);
}

bool TICardForm::WriteEncryptAsciiData(const QString& aData, const QString& aCardKey)
{
    return ICCardReader().WriteEncryptAsciiData(aData, aCardKey);
}

void TICardForm::btnTestClick()
{
    // The former serial is wiped first, so a failed test does not leave the number of an earlier
    // card on screen.
    edtSerial->clear();
    // Checking for a card first separates the two failures: no card brings a message, while a card
    // without a serial is told in the serial box.
    if (!CheckCard()) {
        MsgBox(u"未检测到IC卡或IC卡设置不正确！"_s);
        return;
    }
    const QString serial = ShowCardSNR();
    edtSerial->setText(serial.isEmpty() ? u"(此卡无序列号)"_s : serial);
}

void TICardForm::btnSaveClick()
{

    const TIniFile ini(systemIniPath());
    ini.WriteString(icard_frm::kICardSection, u"Key"_s, cbbKey->currentData().toString());
    ini.WriteString(icard_frm::kICardSection, u"Com"_s, edtCom->text().trimmed());
    ini.WriteInteger(icard_frm::kICardSection, u"OnlyReadSN"_s, cbOnlyReadSN->isChecked() ? 1 : 0);
    // The port is installed straight after the settings are written, so the new type and port are
    // in use without a restart.
    InstallVisualCardPort(cbbKey->currentData().toString(), edtCom->text());
    MsgBox(u"保存成功!"_s);
}

void TICardForm::InstallStationDevices()
{

    const TIniFile ini(systemIniPath());
    // Other reader types have no printer: whatever is installed (a test's fake) stays.
    const QString key = ini.ReadString(icard_frm::kICardSection, u"Key"_s, u"0"_s).trimmed();
    // Types 4 and 6 are the two that need the port. The stored key is trimmed here as in the
    // constructor, so both read the same type.
    if (key == u"4"_s || key == u"6"_s)
        InstallVisualCardPort(key, ini.ReadString(icard_frm::kICardSection, u"Com"_s, QString()));
    const QString fake =
        ini.ReadString(icard_frm::kICardSection, u"FakeCardFile"_s, QString()).trimmed();
    if (!fake.isEmpty())
        SetICCardReader(std::make_shared<TFileICCardReader>(fake));
}
