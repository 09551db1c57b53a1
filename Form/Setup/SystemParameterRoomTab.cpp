// "房态设置": the seat filters and tab widths of the filtered room board,
// "RoomStateWithFilter.ini".
#include "SystemParameterEditFrm.h"

#include "Exception.h"
#include "MessageBox.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

using namespace Qt::StringLiterals;
using namespace ParameterEdit;

namespace room_tab {

// Makes one of two kinds of box: a tab width, limited to 10 to 200, or a seat amount, which
// accepts any int.
QSpinBox* spin(QWidget* aParent, const QString& aName, int aValue, bool aWidth)
{
    auto* s = new QSpinBox(aParent);
    s->setObjectName(aName);
    if (aWidth) {
        // The range must be set before the value, because setValue cuts to the range in force and
        // a new box allows only 0 to 99: a width of 120 would become 99.
        s->setRange(10, 200);
        // The step applies to the arrows only; a typed 73 stays 73.
        s->setSingleStep(5);
    } else {
        s->setRange(INT_MIN, INT_MAX);
    }
    s->setValue(aValue);
    s->setMinimumWidth(100);
    return s;
}

} // namespace room_tab

using namespace room_tab;

// Unlike the station tabs, the controls start with usable values, taken from a default-constructed
// TRoomStateSettings. They matter because LoadRoomStateSetting changes nothing when its Load
// returns false or throws.
QWidget* TSystemParameterEdiTForm::buildRoomStateTab()
{
    auto* page = new QWidget;
    page->setObjectName(u"tsRoomState"_s);
    auto* outer = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    const TRoomStateSettings d;

    auto* seats = new QGroupBox(u"座位"_s, page);
    auto* sf = new QFormLayout(seats);
    seStartRoomAmount = spin(seats, u"seStartRoomAmount"_s, d.startAmount, false);
    seEndRoomAmount = spin(seats, u"seEndRoomAmount"_s, d.endAmount, false);
    seEndRoomAmount->setToolTip(u"设置为0则不显示"_s);
    leRoomAmountSuffix = new QLineEdit(d.suffix, seats);
    leRoomAmountSuffix->setObjectName(u"leRoomAmountSuffix"_s);
    seRoomAmountTabWidth = spin(seats, u"seRoomAmountTabWidth"_s, d.amountTabWidth, true);
    sf->addRow(u"最小座位数"_s, seStartRoomAmount);
    sf->addRow(u"最大座位数"_s, seEndRoomAmount);
    sf->addRow(u"显示后缀"_s, leRoomAmountSuffix);
    sf->addRow(u"页签宽度"_s, seRoomAmountTabWidth);
    grid->addWidget(seats, 0, 0, 2, 1);

    // oSpin is a reference to the member, so the lambda sets the pointer that load and save use
    // later.
    auto widthGroup = [&](const QString& aTitle, QSpinBox*& oSpin, const QString& aName, int aValue,
                          int aRow, int aColumn) {
        auto* g = new QGroupBox(aTitle, page);
        auto* f = new QFormLayout(g);
        oSpin = spin(g, aName, aValue, true);
        f->addRow(u"页签宽度"_s, oSpin);
        grid->addWidget(g, aRow, aColumn);
    };
    widthGroup(u"房间类型"_s, seRoomTypeTabWidth, u"seRoomTypeTabWidth"_s, d.roomTypeTabWidth, 0,
               1);
    widthGroup(u"楼层"_s, seFloorTabWidth, u"seFloorTabWidth"_s, d.floorTabWidth, 1, 1);
    widthGroup(u"职务"_s, seHeadShipTabWidth, u"seHeadShipTabWidth"_s, d.headshipTabWidth, 0, 2);
    widthGroup(u"技师房"_s, seWorkerRoomTabWidth, u"seWorkerRoomTabWidth"_s, d.workerRoomTabWidth,
               1, 2);

    auto* floor = new QGroupBox(u"显示楼层"_s, page);
    floor->setObjectName(u"rgShowFloor"_s);
    auto* ff = new QHBoxLayout(floor);
    rgShowFloor = new QButtonGroup(floor);
    const QStringList items{u"显示楼层"_s, u"显示房间类型"_s, u"均显示"_s};
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* r = new QRadioButton(items[i], floor);
        r->setObjectName(u"rbShowFloor%1"_s.arg(i));
        // The id is the item's position, 0 to 2, the same number as floorItem. Without an id Qt
        // hands out negative ones, and button(floorItem) would find nothing.
        rgShowFloor->addButton(r, int(i));
        ff->addWidget(r);
    }
    // button() returns null for an unknown id, so floorItem has to be 0, 1 or 2.
    rgShowFloor->button(d.floorItem)->setChecked(true);
    grid->addWidget(floor, 2, 0, 1, 3);
    outer->addStretch(1);

    auto* bar = new QHBoxLayout;
    outer->addLayout(bar);
    bar->addStretch(1);
    auto* save = new QPushButton(u"保存设置"_s, page);
    save->setObjectName(u"btnRoomStateSave"_s);
    auto* back = new QPushButton(u"返回(&R)"_s, page);
    back->setObjectName(u"btnRoomStateReturn"_s);
    bar->addWidget(save);
    bar->addWidget(back);
    connect(save, &QPushButton::clicked, this, [this] { SaveRoomStateSetting(); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

// Loads into a local object first and touches the controls only afterwards, so a false result or
// an exception leaves them all as they were.
void TSystemParameterEdiTForm::LoadRoomStateSetting()
{
    TRoomStateSettings s;
    try {
        if (!s.Load(ProgramFolder()))
            return;
    } catch (const std::exception& e) {
        MsgBox(u"加载房态设置失败:"_s + exceptionMessage(e), msgBoxCaption(), MB::ICONINFORMATION);
        return;
    }
    seStartRoomAmount->setValue(s.startAmount);
    seEndRoomAmount->setValue(s.endAmount);
    leRoomAmountSuffix->setText(s.suffix);
    // A width outside 10 to 200 is cut by its box: a stored 250 shows as 200 and is saved as 200
    // next time.
    seRoomAmountTabWidth->setValue(s.amountTabWidth);
    seRoomTypeTabWidth->setValue(s.roomTypeTabWidth);
    seFloorTabWidth->setValue(s.floorTabWidth);
    seHeadShipTabWidth->setValue(s.headshipTabWidth);
    seWorkerRoomTabWidth->setValue(s.workerRoomTabWidth);
    rgShowFloor->button(s.floorItem)->setChecked(true);
}

void TSystemParameterEdiTForm::SaveRoomStateSetting()
{
    TRoomStateSettings s;
    s.startAmount = seStartRoomAmount->value();
    s.endAmount = seEndRoomAmount->value();
    s.suffix = leRoomAmountSuffix->text();
    s.amountTabWidth = seRoomAmountTabWidth->value();
    s.roomTypeTabWidth = seRoomTypeTabWidth->value();
    s.floorTabWidth = seFloorTabWidth->value();
    s.headshipTabWidth = seHeadShipTabWidth->value();
    s.workerRoomTabWidth = seWorkerRoomTabWidth->value();
    // checkedId() is -1 when no button is checked; max(0, -1) = 0 then stores the first item.
    s.floorItem = std::max(0, rgShowFloor->checkedId());
    try {
        s.Save(ProgramFolder());
        // Inside the try so that it shows only when Save has not thrown.
        MsgBox(u"保存房态设置成功"_s, msgBoxCaption(), MB::ICONINFORMATION);
    } catch (const std::exception& e) {
        MsgBox(u"保存房态设置失败:"_s + exceptionMessage(e), msgBoxCaption(), MB::ICONINFORMATION);
    }
    // Runs after a failed save too: if the stored settings can be read, they replace the edits, so
    // the tab shows what is stored and not what was typed.
    LoadRoomStateSetting();
}
