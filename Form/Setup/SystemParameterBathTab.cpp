// "浴场设置": named shop parameters of bath-house venues as ordinary controls, read from and
// written into the rows the shop grid shows.
#include "SystemParameterEditFrm.h"
#include "SystemParameterEditParts.h"

#include "datamodules/CdsDSSMUnt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace ParameterEdit;
using namespace parameter_edit_parts;

namespace bath_tab {

// For a parameter of the form TBathForm::Index the position in this list is the stored number, so
// reordering the entries would change the meaning of values already saved.
QComboBox* list(QWidget* aParent, const QString& aName, const QStringList& aItems)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(aName);
    box->addItems(aItems);
    box->setMinimumWidth(260);
    return box;
}

// Starts empty; LoadBathhouseSetting fills it through fillGoodsBox.
QComboBox* lookup(QWidget* aParent, const QString& aName)
{
    auto* box = new QComboBox(aParent);
    box->setObjectName(aName);
    box->setMinimumWidth(260);
    return box;
}

// The rows of the shop grid as it shows them (its filter applies), by F_ID.
struct ShownRow
{
    // Borrowed, not owned. Searching moves the cursor of this very dataset.
    TClientDataSet* rows;
    // On success the cursor stays on the row, and callers read or edit F_VALUE right there. Each
    // search starts at the first row, so earlier moves do not matter.
    bool find(const QString& aID)
    {
        for (rows->First(); !rows->Eof(); rows->Next()) {
            if (rows->FieldValue(u"F_ID").toString() == aID)
                return true;
        }
        return false;
    }
};

} // namespace bath_tab

using namespace bath_tab;

// Builds empty controls; LoadBathhouseSetting gives them their values. Each object name has to
// equal the control name in BathhouseParameters, because loading and saving find the controls by
// it.
QWidget* TSystemParameterEdiTForm::buildBathhouseTab()
{
    auto* page = new QWidget;
    page->setObjectName(u"tsBathhouse"_s);
    auto* outer = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    outer->addLayout(grid, 1);

    auto* least = new QGroupBox(u"手牌最低消费"_s, page);
    auto* lf = new QFormLayout(least);
    lf->addRow(u"手牌费使用方式:"_s, list(least, u"cbbRoomisleast"_s,
                                          {u"0:不开启"_s, u"1:最低消费"_s, u"2:固定消费"_s,
                                           u"3.最低消费(不自动计算金额)"_s}));
    // Kept in a member because filling, ticking and reading the list happen in separate methods.
    // Its items are created at load time.
    cbbRoomisLeastGoodsType1 = new QListWidget(least);
    cbbRoomisLeastGoodsType1->setObjectName(u"cbbRoomisLeastGoodsType1"_s);
    cbbRoomisLeastGoodsType1->setMinimumHeight(90);
    lf->addRow(u"手牌最低消费过滤项目小类编号 例（001,002）:"_s, cbbRoomisLeastGoodsType1);
    lf->addRow(u"最低消费对应项目编号:"_s, lookup(least, u"cbbchkHandbrandIsleastGoodsID"_s));
    lf->addRow(u"使用方式3关联赠次项目:"_s,
               lookup(least, u"cbbHandBrandIsLeastNoAutoCalTicketGoodsID"_s));
    lf->addRow(u"儿童手牌类型"_s, lookup(least, u"cbbChildrenHandbrandType"_s));
    lf->addRow(u"儿童手牌费"_s, lookup(least, u"cbbChildrenHandbrandLestGoodsID"_s));
    // Spans two rows, so this tall group stands beside the two short ones in column 1.
    grid->addWidget(least, 0, 0, 2, 1);

    auto* paid = new QGroupBox(u"浴资方案"_s, page);
    auto* pf = new QFormLayout(paid);
    pf->addRow(u"浴资计算方案:"_s,
               list(paid, u"cbbIsPaid"_s,
                    {u"0.不开启"_s, u"1.只有小项目时计算"_s, u"2.不管是否只有小项目都计算"_s,
                     u"3.只计算只做了包含在小类里的项目"_s}));
    pf->addRow(u"浴资项目编号:"_s, lookup(paid, u"cbbIsPaidGoodsID"_s));
    grid->addWidget(paid, 2, 0);

    auto* room = new QGroupBox(u"房间最低消费"_s, page);
    auto* rf = new QFormLayout(room);
    rf->addRow(check(room, u"chkRoomIsleast"_s, u"是否启用最低消费"_s));
    rf->addRow(u"最低消费对应项目编号:"_s, lookup(room, u"cbbchkRoomIsleastGoodsID"_s));
    grid->addWidget(room, 3, 0);

    auto* night = new QGroupBox(u"过夜费"_s, page);
    auto* nf = new QFormLayout(night);
    QStringList hours;
    // Gives "00" to "23". The hour is saved and looked up as this text, so seven o'clock has to be
    // "07".
    for (int h = 0; h < 24; ++h)
        hours << QString::number(h).rightJustified(2, u'0');
    QComboBox* hour = list(night, u"edtOverNighTimeInterval"_s, hours);
    hour->setMinimumWidth(80);
    nf->addRow(u"过夜费时间点："_s, hour);
    nf->addRow(u"过夜费超过时间(小时):"_s, edit(night, u"edtOverNighTimeOut"_s));
    nf->addRow(u"过夜费对应项目编号："_s, lookup(night, u"cbbOverNightGoodsID"_s));
    grid->addWidget(night, 0, 1);

    auto* cont = new QGroupBox(u"续单"_s, page);
    auto* cf = new QFormLayout(cont);
    cf->addRow(check(cont, u"chkIsContinuousAndCancelPaidGoods"_s, u"是否启用续单免浴资"_s));
    grid->addWidget(cont, 1, 1);

    auto* over = new QGroupBox(u"手牌超时费"_s, page);
    auto* of = new QFormLayout(over);
    of->addRow(u"手牌最低超时消费对应项目编号："_s, lookup(over, u"cbbHandBrandOverTimeGoodsID"_s));
    grid->addWidget(over, 2, 1);

    auto* lock = new QGroupBox(u"接待单超额锁定"_s, page);
    auto* kf = new QFormLayout(lock);
    kf->addRow(
        check(lock, u"chkIsRecieveTimingMoneyOutnumberLocking"_s, u"是否启用接待单超额锁定"_s));
    kf->addRow(u"超出金额(元)"_s, edit(lock, u"edtRecieveTimingMoneyOutnumberLockingMoney"_s));
    kf->addRow(u"时间范围(分钟)"_s, edit(lock, u"edtRecieveTimingMoneyOutnumberLockingTime"_s));
    grid->addWidget(lock, 3, 1);

    auto* hand = new QGroupBox(u"手牌锁定"_s, page);
    auto* hf = new QFormLayout(hand);
    hf->addRow(check(hand, u"chkHandbrandLock"_s, u"是否启用手牌锁定"_s));
    grid->addWidget(hand, 4, 1);

    auto* bar = new QHBoxLayout;
    outer->addLayout(bar);
    bar->addStretch(1);
    btnBathRestore = new QPushButton(u"还 原(&R)"_s, page);
    btnBathRestore->setObjectName(u"btnBathRestore"_s);
    btnBathSave = new QPushButton(u"保 存(&S)"_s, page);
    btnBathSave->setObjectName(u"btnBathSave"_s);
    auto* back = new QPushButton(u"返回(&R)"_s, page);
    back->setObjectName(u"btnBathReturn"_s);
    bar->addWidget(btnBathRestore);
    bar->addWidget(btnBathSave);
    bar->addWidget(back);
    // Fills the controls again from the rows in memory, so edits on this tab that were not saved
    // are dropped.
    connect(btnBathRestore, &QPushButton::clicked, this, [this] { LoadBathhouseSetting(); });
    connect(btnBathSave, &QPushButton::clicked, this, [this] { SaveBathhouseSetting(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

// Searches this page only, so a control of the same name on another tab is not picked up. It works
// only once the constructor has stored the finished page in tsBathhouse.
QWidget* TSystemParameterEdiTForm::bathControl(const QString& aName) const
{
    return tsBathhouse->findChild<QWidget*>(aName);
}

void TSystemParameterEdiTForm::fillGoodsBox(QComboBox* aBox, TClientDataSet& aList)
{
    aBox->clear();
    // The blank first entry means no choice and is saved as an empty value. It is there even when
    // the list has no rows.
    aBox->addItem(QString(), QString());
    if (!aList.Active())
        return;
    // The user sees the name while the item data carry the F_ID, which is what gets stored.
    for (aList.First(); !aList.Eof(); aList.Next())
        aBox->addItem(aList.FieldValue(u"F_NAME").toString(), aList.FieldValue(u"F_ID").toString());
}

void TSystemParameterEdiTForm::CheckGoodsTypeItems(const QString& aIDs)
{
    const QSet<QString> checked = CheckedGoodsTypes(aIDs);
    // Every item is set one way or the other, so ticks from an earlier load do not survive. The
    // comparison uses the stored number, not the shown text, which also contains the name.
    for (int i = 0; i < cbbRoomisLeastGoodsType1->count(); ++i) {
        QListWidgetItem* item = cbbRoomisLeastGoodsType1->item(i);
        item->setCheckState(checked.contains(item->data(Qt::UserRole).toString()) ? Qt::Checked
                                                                                  : Qt::Unchecked);
    }
}

QString TSystemParameterEdiTForm::GetCheckedGoodsTypeIDs() const
{
    // A QSet has no order, so the numbers are also collected in list order and both are handed on
    // for joining.
    QStringList order;
    QSet<QString> checked;
    for (int i = 0; i < cbbRoomisLeastGoodsType1->count(); ++i) {
        const QListWidgetItem* item = cbbRoomisLeastGoodsType1->item(i);
        const QString id = item->data(Qt::UserRole).toString();
        order << id;
        if (item->checkState() == Qt::Checked)
            checked.insert(id);
    }
    return JoinCheckedGoodsTypes(order, checked);
}

void TSystemParameterEdiTForm::LoadBathhouseSetting()
{
    // The pick lists first: the goods, the hand-tag types and the subcategories.
    for (const TBathParameter& p : BathhouseParameters()) {
        // The lists have to be filled before the values are set, because findData can only select
        // an entry that exists. The cast relies on the parameter's form matching the class of the
        // control built for it.
        if (p.form == TBathForm::Goods)
            fillGoodsBox(static_cast<QComboBox*>(bathControl(p.control)), cdsVGoods);
        else if (p.form == TBathForm::HandTag)
            fillGoodsBox(static_cast<QComboBox*>(bathControl(p.control)),
                         *CdsDSSM->cdsHandBrandType);
    }
    // Rebuilding the list loses its ticks; the CommaList parameter sets them again further down.
    cbbRoomisLeastGoodsType1->clear();
    TClientDataSet& types = *CdsDSSM->cdsGoodsType1;
    if (types.Active()) {
        for (types.First(); !types.Eof(); types.Next()) {
            const QString id = types.FieldValue(u"F_ID").toString();
            auto* item = new QListWidgetItem(id + u' ' + types.FieldValue(u"F_NAME").toString(),
                                             cbbRoomisLeastGoodsType1);
            // The bare number is kept beside the caption, so ticking and saving need not cut it
            // out of the text.
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item shows a check box only once it has a check state, so the unticked state is
            // set explicitly.
            item->setCheckState(Qt::Unchecked);
        }
    }
    // Without parameter rows the pick lists are still filled, but no control is given a value.
    if (!cdsWorkerQueueParameter.Active())
        return;
    ShownRow shown{&cdsWorkerQueueParameter};
    for (const TBathParameter& p : BathhouseParameters()) {
        // A parameter the grid does not show, for example because of its filter, leaves its
        // control as it is.
        if (!shown.find(p.id))
            continue;
        const QString value = cdsWorkerQueueParameter.FieldValue(u"F_VALUE").toString();
        QWidget* w = bathControl(p.control);
        switch (p.form) {
        case TBathForm::Index:
            static_cast<QComboBox*>(w)->setCurrentIndex(ParameterInteger(p.id, value));
            break;
        case TBathForm::CommaList:
            CheckGoodsTypeItems(value);
            break;
        case TBathForm::Goods:
        case TBathForm::HandTag: {
            auto* box = static_cast<QComboBox*>(w);
            // findData gives -1 for a number that is not in the list; max turns that into 0, the
            // blank entry.
            box->setCurrentIndex(std::max(0, box->findData(value.trimmed())));
            break;
        }
        case TBathForm::FlagInt:
            static_cast<QCheckBox*>(w)->setChecked(ParameterInteger(p.id, value) == 1);
            break;
        case TBathForm::FlagExact:
            // Compares the text itself, so a stored "01" leaves the box unticked and nothing has
            // to be converted to a number.
            static_cast<QCheckBox*>(w)->setChecked(value == u"1"_s);
            break;
        case TBathForm::Hour: {
            auto* box = static_cast<QComboBox*>(w);
            box->setCurrentIndex(box->findText(value));
            break;
        }
        case TBathForm::Text:
            static_cast<QLineEdit*>(w)->setText(value);
            break;
        }
    }
}

void TSystemParameterEdiTForm::SaveBathhouseSetting()
{
    if (!cdsWorkerQueueParameter.Active())
        return;
    // Settles a row still being edited in the grid before the search below moves the cursor.
    cdsWorkerQueueParameter.CheckBrowseMode();
    ShownRow shown{&cdsWorkerQueueParameter};
    for (const TBathParameter& p : BathhouseParameters()) {
        // The same test as in loading: a row that is not shown is not written either.
        if (!shown.find(p.id))
            continue;
        QWidget* w = bathControl(p.control);
        QString value;
        switch (p.form) {
        case TBathForm::Index:
            // A box without a selection reports -1 and is saved as 0, the first entry.
            value = QString::number(std::max(0, static_cast<QComboBox*>(w)->currentIndex()));
            break;
        case TBathForm::CommaList:
            value = GetCheckedGoodsTypeIDs();
            break;
        case TBathForm::Goods:
        case TBathForm::HandTag:
            // Takes the F_ID behind the shown name; the blank entry gives an empty text.
            value = static_cast<QComboBox*>(w)->currentData().toString();
            break;
        case TBathForm::FlagInt:
        // The two flag forms differ only in how they are read; both are written as "1" or "0".
        case TBathForm::FlagExact:
            value = static_cast<QCheckBox*>(w)->isChecked() ? u"1"_s : u"0"_s;
            break;
        case TBathForm::Hour:
            value = static_cast<QComboBox*>(w)->currentText();
            break;
        case TBathForm::Text:
            value = static_cast<QLineEdit*>(w)->text();
            break;
        }
        // An unchanged value is no change: saving the tab untouched says so.
        if (cdsWorkerQueueParameter.FieldValue(u"F_VALUE").toString() == value)
            continue;
        // The cursor still stands on the row that find stopped at, so nothing that moves it may be
        // put between the search and this edit.
        cdsWorkerQueueParameter.Edit();
        cdsWorkerQueueParameter.SetFieldValue(u"F_VALUE", OleVariant(value));
        cdsWorkerQueueParameter.Post();
    }
    // Called even when no row was changed here, which leaves the answer for an untouched tab to
    // the shared save. Edits made in the shop grid are in the same dataset.
    SaveShopParameterRows();
}
