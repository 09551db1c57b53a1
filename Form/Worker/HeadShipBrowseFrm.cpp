/*
 * Sets up the headship editor by describing it to TRecordEditorForm: the base gets the logic
 * object, the list columns and the layout options, and the constructor body then adds the input
 * fields. Each field is tied to a column of the logic's rows by its field name. Leaving the name
 * box runs the logic's duplicate check, and opening comes last.
 */
#include "HeadShipBrowseFrm.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace Qt::StringLiterals;

// The base takes ownership of the logic object, and Logic() relies on its being a THeadShipLogic.
// F_TYPE is listed as a column but gets no input field below; a new row takes its value from
// FillDefaults.
THeadShipBrowseForm::THeadShipBrowseForm(QWidget* parent)
    : TRecordEditorForm(parent, std::make_unique<THeadShipLogic>(),
                        {.name = u"HeadShipBrowseForm"_s,
                         .caption = u"职务管理"_s,
                         .columns = {{u"F_ID"_s, u"编号"_s},
                                     {u"F_NAME"_s, u"名称"_s},
                                     {u"F_ISQUEUE"_s, u"参与排钟"_s},
                                     {u"F_ATTENDANCE"_s, u"参与考勤"_s},
                                     {u"F_ISNAMEDPRIOR"_s, u"点钟下钟优先"_s},
                                     {u"F_ISNAMEDSTOP"_s, u"点钟不动牌"_s},
                                     {u"F_ISOVERTIMESTOP"_s, u"加班不动牌"_s},
                                     {u"F_ISCHANGEMODEL"_s, u"是否轮转班次"_s},
                                     {u"F_IsOverTimeForEarlyWork"_s, u"是否提前上班算加班"_s},
                                     {u"F_AVAILABLE"_s, u"可用"_s},
                                     {u"F_ORDERINDEX"_s, u"顺序"_s},
                                     {u"F_TYPE"_s, u"推荐职务"_s}},
                         .codeLabel = u"编号"_s,
                         .codeLength = 10,
                         .fieldColumns = 3,
                         // The key of a saved headship is not renumbered here.
                         .keyTable = {},
                         .orderButtons = true})
{
    TRecordFields* f = Fields();
    dbeName = f->AddEdit(u"名称"_s, u"dbeName"_s, u"F_NAME"_s, 20);
    dbeOrderIndex = f->AddEdit(u"顺序"_s, u"dbeOrderIndex"_s, u"F_ORDERINDEX"_s, 6);
    dbchIsQueue = f->AddCheck(u"是否排钟"_s, u"dbchIsQueue"_s, u"F_ISQUEUE"_s);
    dbchAttendance = f->AddCheck(u"是否参与考勤"_s, u"dbchAttendance"_s, u"F_ATTENDANCE"_s);
    dbchIsNamedPrior =
        f->AddCheck(u"点钟下钟是否优先"_s, u"dbchIsNamedPrior"_s, u"F_ISNAMEDPRIOR"_s);
    dbchIsNamedStop = f->AddCheck(u"点钟是否不动牌"_s, u"dbchIsNamedStop"_s, u"F_ISNAMEDSTOP"_s);
    dbchIsOverTimeStop =
        f->AddCheck(u"加班是否不动牌"_s, u"dbchIsOverTimeStop"_s, u"F_ISOVERTIMESTOP"_s);
    dbchIsChangeModel =
        f->AddCheck(u"是否轮转班次"_s, u"dbchIsChangeModel"_s, u"F_ISCHANGEMODEL"_s);
    dbchIsOverTimeForEarlyWork = f->AddCheck(
        u"是否提前上班算加班"_s, u"dbchIsOverTimeForEarlyWork"_s, u"F_IsOverTimeForEarlyWork"_s);
    dbchAvailable = f->AddCheck(u"是否可用"_s, u"dbchAvailable"_s, u"F_AVAILABLE"_s);
    // editingFinished comes on Enter or when the box loses focus, not at each keystroke. The
    // result is dropped, so this handler warns without holding the user back.
    connect(dbeName, &QLineEdit::editingFinished, this,
            [this] { Logic().CheckName(dbeName->text()); });
    resize(900, 560);
    // Runs once the fields and the name check are in place.
    Open();
}

THeadShipBrowseForm::~THeadShipBrowseForm() = default;
