/*
 * Lays out the window for the headship schedule rules on top of the record editor form, which gets
 * its logic, columns and captions through the constructor. The body adds the bound fields, brings
 * the activation time into one form, and builds the shop chooser that the logic consults through
 * its Shop callback. Open() has to come after all of that.
 */
#include "HeadShipScheduleFrm.h"

#include "AppInfo.h"
#include "Rights.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>

using namespace Qt::StringLiterals;

THeadShipScheduleForm::THeadShipScheduleForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<THeadShipScheduleLogic>(),
                        {.name = u"HeadShipScheduleForm"_s,
                         .caption = u"职务班次规则"_s,
                         .columns = {{u"F_SHOPID"_s, u"店号"_s},
                                     {u"F_SCHEDULEID"_s, u"班次"_s},
                                     {u"F_HEADSHIPID"_s, u"职务"_s},
                                     {u"F_CONDITION"_s, u"条件"_s},
                                     {u"F_PLUSTURN"_s, u"附加轮数"_s},
                                     {u"F_ACTIVETIME"_s, u"激活时间"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 3,
                         .keyTable = {},
                         .orderButtons = false})
{
    TRecordFields* f = Fields();
    cxdblcbShopID = f->AddLookup(u"店    号"_s, u"cxdblcbShopID"_s, u"F_SHOPID"_s, Logic().cdsShop);
    cxdblcbHeadShip =
        f->AddLookup(u"职    务"_s, u"cxdblcbHeadShip"_s, u"F_HEADSHIPID"_s, Logic().cdsHeadShip);
    cxdblcbSchedule =
        f->AddLookup(u"班    次"_s, u"cxdblcbSchedule"_s, u"F_SCHEDULEID"_s, Logic().cdsSchedule);
    // The captions of this field and the next read as one sentence: with 3 and 1 entered, "排第 3
    // 轮之后自动附加 1".
    dbeCondition = f->AddEdit(u"排    第"_s, u"dbeCondition"_s, u"F_CONDITION"_s, 6);
    dbePlusTurn = f->AddEdit(u"轮之后自动附加"_s, u"dbePlusTurn"_s, u"F_PLUSTURN"_s, 6);
    dbeActiveTime = f->AddEdit(u"激活时间"_s, u"dbeActiveTime"_s, u"F_ACTIVETIME"_s, 8);
    // Whole numbers from 0 to 999: a minus sign or 1000 cannot be typed. Each validator belongs to
    // its edit and goes with it.
    for (QLineEdit* turns : {dbeCondition, dbePlusTurn})
        turns->setValidator(new QIntValidator(0, 999, turns));
    dbeActiveTime->setPlaceholderText(u"时:分:秒"_s);
    // "9:30" is kept as the queue compares it, "09:30:00"; what is no time stays as typed
    // and the save names it.
    connect(dbeActiveTime, &QLineEdit::editingFinished, this, [this] {
        // A null answer marks text that is no time. Text already in the kept form is skipped too,
        // so leaving the field untouched does not count as an edit.
        const QString time = THeadShipScheduleLogic::ActiveTime(dbeActiveTime->text());
        if (!time.isNull() && time != dbeActiveTime->text()) {
            dbeActiveTime->setText(time);
            // setText() does not emit textEdited, so it is sent by hand for those who listen for
            // typing; otherwise they would still hold "9:30".
            emit dbeActiveTime->textEdited(time);
        }
    });

    // The chooser: another shop's rules with right 23; a station of no shop has none.
    cxlcbShopId = new QComboBox(this);
    cxlcbShopId->setObjectName(u"cxlcbShopId"_s);
    // The entry without a shop stays at index 0; it is the fallback below and the sole one when
    // the shop list is closed.
    cxlcbShopId->addItem(QString(), QString());
    TClientDataSet walk;
    if (Logic().cdsShop.Active()) {
        // A cloned cursor leaves the row of cdsShop alone, which also feeds the F_SHOPID lookup.
        walk.CloneCursor(&Logic().cdsShop, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const QString id = walk.FieldByName(u"F_ID"_s)->AsString().trimmed();
            // Shop 01 named "East" reads "01 East" and carries "01", the value the callback
            // returns.
            cxlcbShopId->addItem(id + u' ' + walk.FieldByName(u"F_NAME"_s)->AsString().trimmed(),
                                 id);
        }
    }
    // An unknown user shop gives -1 from findData(), raised to 0, the empty entry.
    if (!gShopID.isEmpty())
        cxlcbShopId->setCurrentIndex(qMax(0, cxlcbShopId->findData(gShopID)));
    cxlcbShopId->setEnabled(!gShopID.isEmpty() && HasRightChar(gPopedomValue, 23));
    f->AddControl(u"门店"_s, cxlcbShopId);
    // Choosing a shop does not reload: "刷新(&F)" reads the chosen shop's rules.
    Logic().Shop = [this] { return cxlcbShopId->currentData().toString(); };
    // The key is the server's and means nothing to the user.
    dbeID->setEnabled(false);
    resize(900, 560);
    // Last, when the fields, the chooser and the Shop callback are all in place for the rows to be
    // read.
    Open();
}

THeadShipScheduleForm::~THeadShipScheduleForm() = default;

// A new row starts at the shop box, the first of the fields added above.
QWidget* THeadShipScheduleForm::NewRowFocus() const
{
    return cxdblcbShopID;
}
