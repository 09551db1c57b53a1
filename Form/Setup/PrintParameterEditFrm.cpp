#include "PrintParameterEditFrm.h"

#include "AppInfo.h"
#include "ControlRoutines.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "Kiv.CashBehavior.Print.h"
#include "MessageBox.h"
#include "PrinterBrowseFrm.h"
#include "RecordForms.h"
#include "ReportsGateway.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "report/ReportPreviewFrm.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPushButton* ppButton(QWidget* aWindow, const QString& aName, const QString& aText)
{
    auto* b = new QPushButton(aText, aWindow);
    b->setObjectName(aName);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* ppEdit(QWidget* aParent, const QString& aName)
{
    auto* e = new QLineEdit(aParent);
    e->setObjectName(aName);
    return e;
}

// A radio group of aCaptions in aColumns columns, ids from 0.
QGroupBox* ppRadioGroup(QWidget* aParent, const QString& aName, const QString& aTitle,
                        const QStringList& aCaptions, int aColumns, QButtonGroup*& oGroup)
{
    auto* box = new QGroupBox(aTitle, aParent);
    box->setObjectName(aName);
    auto* grid = new QGridLayout(box);
    oGroup = new QButtonGroup(box);
    for (int i = 0; i < aCaptions.size(); ++i) {
        auto* b = new QRadioButton(aCaptions[i], box);
        grid->addWidget(b, i / aColumns, i % aColumns);
        oGroup->addButton(b, i);
    }
    oGroup->button(0)->setChecked(true);
    return box;
}

void ppTell(const QString& aMessage)
{
    MsgBox(aMessage, msgBoxCaption(), MB::ICONINFORMATION);
}

// The kinds' receipts read these shared datasets. The preview shows the rows of those the
// desk has open; for the closed ones it prints sample rows from stand-ins of its own, so a
// bill or recharge of the desk is never touched.
constexpr TClientDataSet* TCdsDSSM::*kSampleDataSets[] = {
    &TCdsDSSM::cdsClient,       &TCdsDSSM::cdsCheckOut,      &TCdsDSSM::cdsCheckoutPayment,
    &TCdsDSSM::cdsConsume,      &TCdsDSSM::cdsSupplement,    &TCdsDSSM::cdsReceive,
    &TCdsDSSM::cdsMemberByTime, &TCdsDSSM::cdsVClientTicket, &TCdsDSSM::cdsConsumeWorker,
    &TCdsDSSM::cdsTicket,
};

void ppSet(TClientDataSet& aDs, const QString& aField, const OleVariant& aValue)
{
    if (TField* f = aDs.FindField(aField))
        f->SetValue(aValue);
}

void ppSetMoney(TClientDataSet& aDs, const QString& aField, Currency aValue)
{
    if (TField* f = aDs.FindField(aField))
        f->SetAsCurrency(aValue);
}

void ppSetNow(TClientDataSet& aDs, const QString& aField)
{
    if (TField* f = aDs.FindField(aField))
        f->SetAsDateTime(Clock::now());
}

// An empty dataset of aShared's fields, none required: the sample rows fill only what a
// receipt shows.
std::unique_ptr<TClientDataSet> ppSampleOf(const TClientDataSet& aShared)
{
    auto sample = std::make_unique<TClientDataSet>(aShared.Name());
    for (int i = 0; i < aShared.FieldCount(); ++i) {
        TFieldDef def = aShared.Field(i)->Def();
        if (def.FieldKind == fkAggregate)
            continue;
        def.FieldKind = fkData;
        def.Required = false;
        sample->AddField(def);
    }
    sample->CreateDataSet();
    return sample;
}

// The sample rows of one shared dataset's stand-in.
void ppFillSample(TClientDataSet* TCdsDSSM::*aMember, TClientDataSet& aDs)
{
    if (aMember == &TCdsDSSM::cdsCheckOut) {
        aDs.Append();
        ppSet(aDs, u"F_ID"_s, u"新增"_s);
        ppSetNow(aDs, u"F_DATETIME"_s);
        ppSet(aDs, u"F_TYPE"_s, u"测试"_s);
        ppSet(aDs, u"F_USERID"_s, gUserName);
        if (!gShopID.isEmpty())
            ppSet(aDs, u"F_SHOPID"_s, gShopID);
        aDs.Post();
    } else if (aMember == &TCdsDSSM::cdsCheckoutPayment) {
        const struct
        {
            const char16_t* id;
            const char16_t* checkout;
            const char16_t* type;
            int gathering;
        } rows[] = {{u"1", u"001-000111", u"测试", 111}, {u"2", u"001-000222", u"测试2", 222}};
        for (const auto& r : rows) {
            aDs.Append();
            ppSet(aDs, u"F_ID"_s, QString::fromUtf16(r.id));
            ppSet(aDs, u"F_CHECKOUTID"_s, QString::fromUtf16(r.checkout));
            ppSet(aDs, u"F_TYPE"_s, QString::fromUtf16(r.type));
            ppSetMoney(aDs, u"F_GATHERING"_s, Currency(r.gathering));
            aDs.Post();
        }
    } else if (aMember == &TCdsDSSM::cdsReceive) {
        aDs.Append();
        aDs.Post();
    } else if (aMember == &TCdsDSSM::cdsConsume) {
        aDs.Append();
        ppSet(aDs, u"F_GOODSID"_s, u"000"_s);
        ppSet(aDs, u"F_RECEIVEID"_s, u"新增"_s);
        ppSetNow(aDs, u"F_STARTDATETIME"_s);
        ppSet(aDs, u"F_USERID"_s, gUserName);
        ppSetMoney(aDs, u"F_TICKETMONEY"_s, Currency());
        ppSet(aDs, u"F_ID"_s, u"0"_s);
        aDs.Post();
    } else if (aMember == &TCdsDSSM::cdsSupplement) {
        aDs.Append();
        ppSetMoney(aDs, u"F_MONEY"_s, Currency());
        ppSetMoney(aDs, u"F_CANCOSTMONEY"_s, Currency());
        ppSetNow(aDs, u"F_DATETIME"_s);
        ppSetMoney(aDs, u"F_DEDUCT"_s, Currency());
        ppSet(aDs, u"F_USERID"_s, gUserName);
        ppSet(aDs, u"F_TYPE"_s, u"现金"_s);
        if (!gShopID.isEmpty())
            ppSet(aDs, u"F_SHOPID"_s, gShopID);
        aDs.Post();
    }
}

} // namespace

TPrintParameterEdiTForm::TPrintParameterEdiTForm(QWidget* parent)
    : TBaseForm(parent), m_folder(stationFolder())
{
    setObjectName(u"PrintParameterEdiTForm"_s);
    setWindowTitle(u"打印参数设置"_s);
    if (CdsDSSM) {
        m_report = &CdsDSSM->frReportDesign;
    } else {
        m_ownReport = std::make_unique<TReport>(u"frReportDesign"_s);
        m_report = m_ownReport.get();
    }

    QStringList kinds;
    for (const ReceiptTemplates::TKind& k : ReceiptTemplates::Kinds())
        kinds << k.caption;
    QGroupBox* types = ppRadioGroup(this, u"rgType"_s, u"类型"_s, kinds, 3, rgType);
    QGroupBox* papers = ppRadioGroup(this, u"rgPaper"_s, u"纸张大小"_s,
                                     ReceiptTemplates::PaperCaptions(), 4, rgPaper);

    gbCustom = new QGroupBox(u"自定义设置"_s, this);
    gbCustom->setObjectName(u"gbCustom"_s);
    edtTitle = ppEdit(gbCustom, u"edtTitle"_s);
    pnlAddress = new QWidget(gbCustom);
    pnlAddress->setObjectName(u"pnlAddress"_s);
    edtAddress = ppEdit(pnlAddress, u"edtAddress"_s);
    edtPhone = ppEdit(pnlAddress, u"edtPhone"_s);
    auto* addressForm = new QFormLayout(pnlAddress);
    addressForm->setContentsMargins(0, 0, 0, 0);
    addressForm->addRow(u"地  址："_s, edtAddress);
    addressForm->addRow(u"电  话："_s, edtPhone);
    pnlContent = new QWidget(gbCustom);
    pnlContent->setObjectName(u"pnlContent"_s);
    mmoContent = new QPlainTextEdit(pnlContent);
    mmoContent->setObjectName(u"mmoContent"_s);
    mmoContent->setTabChangesFocus(true);
    auto* contentBox = new QVBoxLayout(pnlContent);
    contentBox->setContentsMargins(0, 0, 0, 0);
    contentBox->addWidget(new QLabel(u"自定义信息"_s, pnlContent));
    contentBox->addWidget(mmoContent);
    edtLeft = ppEdit(gbCustom, u"edtLeft"_s);
    edtRight = ppEdit(gbCustom, u"edtRight"_s);
    edtTop = ppEdit(gbCustom, u"edtTop"_s);
    edtBottom = ppEdit(gbCustom, u"edtBottom"_s);
    auto* titleForm = new QFormLayout;
    titleForm->addRow(u"标  题："_s, edtTitle);
    auto* margins = new QGridLayout;
    margins->addWidget(new QLabel(u"左边距："_s, gbCustom), 0, 0);
    margins->addWidget(edtLeft, 0, 1);
    margins->addWidget(new QLabel(u"右边距："_s, gbCustom), 0, 2);
    margins->addWidget(edtRight, 0, 3);
    margins->addWidget(new QLabel(u"上边距："_s, gbCustom), 1, 0);
    margins->addWidget(edtTop, 1, 1);
    margins->addWidget(new QLabel(u"下边距："_s, gbCustom), 1, 2);
    margins->addWidget(edtBottom, 1, 3);
    auto* custom = new QVBoxLayout(gbCustom);
    custom->addLayout(titleForm);
    custom->addWidget(pnlAddress);
    custom->addWidget(pnlContent);
    custom->addLayout(margins);
    custom->addWidget(new QLabel(u"边距单位：毫米"_s, gbCustom));

    btnSave = ppButton(this, u"btnSave"_s, u"保存"_s);
    btnDefault = ppButton(this, u"btnDefault"_s, u"设为默认纸"_s);
    btnDesign = ppButton(this, u"btnDesign"_s, u"高级设置"_s);
    btnTestPrint = ppButton(this, u"btnTestPrint"_s, u"测试打印"_s);
    btnPrinter = ppButton(this, u"btnPrinter"_s, u"打印机设置"_s);
    btnReturn = ppButton(this, u"btnReturn"_s, u"返回(&R)"_s);
    pnlAWoke = RecordSavedTip(this);
    auto* buttons = new QGridLayout;
    buttons->addWidget(btnSave, 0, 0);
    buttons->addWidget(btnDefault, 0, 1);
    buttons->addWidget(btnDesign, 0, 2);
    buttons->addWidget(btnTestPrint, 1, 0);
    buttons->addWidget(btnPrinter, 1, 1);
    buttons->addWidget(btnReturn, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(types);
    left->addWidget(papers);
    left->addWidget(gbCustom);
    left->addStretch(1);
    left->addWidget(pnlAWoke);
    left->addLayout(buttons);
    auto* leftPanel = new QWidget(this);
    leftPanel->setLayout(left);
    leftPanel->setFixedWidth(420);
    preview = new TReportPreviewPanel(nullptr, this);
    preview->setObjectName(u"frPreview"_s);
    auto* root = new QHBoxLayout(this);
    root->addWidget(leftPanel);
    root->addWidget(preview, 1);

    guardedConnect(rgType, &QButtonGroup::idClicked, this, &TPrintParameterEdiTForm::ChoiceChanged);
    guardedConnect(rgPaper, &QButtonGroup::idClicked, this,
                   &TPrintParameterEdiTForm::ChoiceChanged);
    guardedConnect(btnSave, &QPushButton::clicked, this, &TPrintParameterEdiTForm::btnSaveClick);
    guardedConnect(btnDefault, &QPushButton::clicked, this,
                   &TPrintParameterEdiTForm::btnDefaultClick);
    guardedConnect(btnDesign, &QPushButton::clicked, this,
                   &TPrintParameterEdiTForm::btnDesignClick);
    guardedConnect(btnTestPrint, &QPushButton::clicked, this,
                   &TPrintParameterEdiTForm::btnTestPrintClick);
    guardedConnect(btnPrinter, &QPushButton::clicked, this,
                   &TPrintParameterEdiTForm::btnPrinterClick);
    connect(btnReturn, &QPushButton::clicked, this, &QWidget::close);
    resize(1280, 720);

    runGuarded(u"TPrintParameterEdiTForm"_s, [this] {
        prepareSampleData();
        ChoiceChanged();
    });
    edtTitle->setFocus();
}

TPrintParameterEdiTForm::~TPrintParameterEdiTForm()
{
    // The preview shows pages of the shared report: it lets go first.
    preview->SetReport(nullptr);
    // The shared report gets its bindings back, latest first, so that no name is left
    // pointing into this window.
    for (auto it = m_bound.rbegin(); it != m_bound.rend(); ++it)
        m_report->BindDataSet(it->first, it->second);
}

int TPrintParameterEdiTForm::Kind() const
{
    return qMax(0, rgType->checkedId());
}

int TPrintParameterEdiTForm::Paper() const
{
    return qMax(0, rgPaper->checkedId());
}

QString TPrintParameterEdiTForm::CurrentFile() const
{
    return ReceiptTemplates::FileName(m_folder, Kind(), Paper());
}

void TPrintParameterEdiTForm::prepareSampleData()
{
    if (!CdsDSSM)
        return;
    CdsDSSM->BindReportDataSets(*m_report);
    const std::vector<const TReportDataSource*> sources = CdsDSSM->ReportDataSources();
    for (TClientDataSet* TCdsDSSM::*member : kSampleDataSets) {
        TClientDataSet* shared = CdsDSSM->*member;
        if (!shared || shared->Active() || shared->FieldCount() == 0) {
            if (shared) {
                bindFor(shared->Name(), shared);
                if (const QString name = TCheckoutPrintSet::ReportName(shared->Name());
                    !name.isEmpty())
                    bindFor(name, shared);
            }
            continue;
        }
        std::unique_ptr<TClientDataSet> sample = ppSampleOf(*shared);
        ppFillSample(member, *sample);
        bindFor(shared->Name(), sample.get());
        if (const QString name = TCheckoutPrintSet::ReportName(shared->Name()); !name.isEmpty())
            bindFor(name, sample.get());
        for (const TReportDataSource* s : sources)
            if (s->DataSet == shared) {
                bindFor(s->Name, sample.get());
                if (!s->UserName.isEmpty())
                    bindFor(s->UserName, sample.get());
            }
        m_standIns.push_back(std::move(sample));
    }
}

void TPrintParameterEdiTForm::bindFor(const QString& aName, TClientDataSet* aDataSet)
{
    m_bound.push_back({aName, m_report->BoundDataSet(aName)});
    m_report->BindDataSet(aName, aDataSet);
}

void TPrintParameterEdiTForm::bindTemplateDataSets()
{
    // A receipt's other datasets (the recharge's sellers, a card's rows) belong to the windows
    // that print it; here they print no rows.
    for (const TReportPage& page : m_report->Template().pages)
        for (const TReportBand& band : page.bands) {
            if (band.dataSet.isEmpty() || m_report->BoundDataSet(band.dataSet))
                continue;
            auto standIn = std::make_unique<TClientDataSet>(band.dataSet);
            bindFor(band.dataSet, standIn.get());
            m_standIns.push_back(std::move(standIn));
        }
}

void TPrintParameterEdiTForm::ChoiceChanged()
{
    const ReceiptTemplates::TKind kind = ReceiptTemplates::Kinds().value(Kind());
    pnlAddress->setVisible(kind.addressAndPhone);
    pnlContent->setVisible(kind.customText);
    const bool active = Paper() == 0;
    btnSave->setEnabled(active);
    btnDefault->setEnabled(!active);
    for (QWidget* w : std::initializer_list<QWidget*>{edtTitle, edtAddress, edtPhone, mmoContent,
                                                      edtLeft, edtRight, edtTop, edtBottom})
        w->setEnabled(active);
    const QString file = CurrentFile();
    preview->SetReport(nullptr);
    if (!QFileInfo::exists(file))
        ppTell(u"找不到帐单，请检查！"_s + QDir::toNativeSeparators(file));
    else
        m_report->LoadFromFile(file);
    readTexts();
    showReport();
}

void TPrintParameterEdiTForm::readTexts()
{
    const ReceiptTemplates::TTexts texts = ReceiptTemplates::Read(*m_report, Kind(), ppTell);
    edtTitle->setText(texts.title);
    const ReceiptTemplates::TKind kind = ReceiptTemplates::Kinds().value(Kind());
    if (kind.customText)
        mmoContent->setPlainText(texts.content);
    if (kind.addressAndPhone) {
        edtAddress->setText(texts.address);
        edtPhone->setText(texts.phone);
    }
    for (int i = 0; i < 4; ++i)
        marginEdit(i)->setText(texts.margins[size_t(i)]);
}

QLineEdit* TPrintParameterEdiTForm::marginEdit(int aIndex) const
{
    QLineEdit* const edits[] = {edtLeft, edtRight, edtTop, edtBottom};
    return edits[aIndex];
}

bool TPrintParameterEdiTForm::writeTexts()
{
    ReceiptTemplates::TTexts texts;
    texts.title = edtTitle->text();
    texts.address = edtAddress->text();
    texts.phone = edtPhone->text();
    texts.content = mmoContent->toPlainText();
    for (int i = 0; i < 4; ++i)
        texts.margins[size_t(i)] = marginEdit(i)->text();
    preview->SetReport(nullptr);
    if (const std::optional<int> bad = ReceiptTemplates::Write(*m_report, Kind(), texts, ppTell)) {
        marginEdit(*bad)->setText(u"0"_s);
        return false;
    }
    return true;
}

void TPrintParameterEdiTForm::saveActive()
{
    const bool written = writeTexts();
    if (written) {
        m_report->SaveToFile(ReceiptTemplates::FileName(m_folder, Kind(), 0));
        FlashSavedTip(pnlAWoke, QColor(Qt::red), 1000);
    }
    showReport();
}

void TPrintParameterEdiTForm::btnSaveClick()
{
    saveActive();
}

void TPrintParameterEdiTForm::btnDefaultClick()
{
    if (Paper() == 0)
        return;
    if (Kind() <= 1) {
        // The preset as shipped, not what an earlier edit left in the report.
        const QString preset = CurrentFile();
        if (QFileInfo::exists(preset)) {
            preview->SetReport(nullptr);
            m_report->LoadFromFile(preset);
            m_report->SaveToFile(preset);
        }
    }
    saveActive();
    rgPaper->button(0)->setChecked(true);
    ChoiceChanged();
}

void TPrintParameterEdiTForm::btnDesignClick()
{
    const QString file = CurrentFile();
    if (!QFileInfo::exists(file)) {
        ppTell(u"找不到帐单，请检查！"_s + QDir::toNativeSeparators(file));
        return;
    }
    if (TReportsGateway::HasDesigner()) {
        TReportsGateway::DesignTemplate(this, file);
        QDir::setCurrent(m_folder);
        ChoiceChanged();
        return;
    }
    // Without a designer of our own the template, plain XML, opens in the desktop's editor;
    // it is read again when the user comes back to this window.
    m_designing = QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

bool TPrintParameterEdiTForm::event(QEvent* aEvent)
{
    if (aEvent->type() == QEvent::WindowActivate && m_designing) {
        m_designing = false;
        runGuarded(u"TPrintParameterEdiTForm"_s, [this] { ChoiceChanged(); });
    }
    return TBaseForm::event(aEvent);
}

void TPrintParameterEdiTForm::btnTestPrintClick()
{
    const TAppInfo info(m_folder);
    QString printer;
    switch (ReceiptTemplates::PrinterOf(Kind())) {
    case ReceiptTemplates::TPrinterOfKind::CheckOut:
        printer = info.CheckOutPrinter();
        break;
    case ReceiptTemplates::TPrinterOfKind::Supplement:
        printer = info.SupplementPrinter();
        break;
    case ReceiptTemplates::TPrinterOfKind::ViewCard:
        printer = info.ViewCardPrinter();
        break;
    }
    // The printer chosen for the station's other prints comes back whatever happens here.
    const TPrinterSelection selection(printer);
    preview->SetReport(nullptr);
    m_report->PrepareReport();
    TReportJob job;
    job.printerName = printer;
    job.showDialog = true;
    TReportOutput::Run(*m_report, job);
    QDir::setCurrent(m_folder);
    preview->SetReport(m_report);
}

void TPrintParameterEdiTForm::btnPrinterClick()
{
    TPrinterEdiTForm window(this);
    window.exec();
}

void TPrintParameterEdiTForm::showReport()
{
    preview->SetReport(nullptr);
    bindTemplateDataSets();
    m_report->PrepareReport();
    preview->SetReport(m_report);
    // A receipt is narrow: at its own size, not stretched to the panel's width.
    preview->SetZoomPercent(100);
}
