#pragma once

#include "RecordFormLogic.h"

#include <QString>

// "提成模板管理": the commission templates with their rows, the one default template the item
// editor copies into new sale items, and the delete.
class TDuctModelListLogic
{
public:
    TDuctModelListLogic();

    TClientDataSet cdsDuctModel{QStringLiteral("cdsDuctModel")};
    TClientDataSet cdsDuctModelDetail{QStringLiteral("cdsDuctModelDetail")};
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};

    // The rows of every template, then the templates.
    void Load();
    bool HasTemplates() const;
    int CurrentAutoID() const;
    // The rows shown are the current template's.
    void FilterRows();
    // The template grid's pop-up item: "取消默认" on the default template, else "设成默认".
    QString DefineCaption() const;
    // Its click: the server makes the template the only default, or takes its mark away; the
    // list is read again and the cursor goes to the default template (the first one when
    // none is).
    void ToggleDefine();
    // "删除(&D)": "真的要删除[name]模板吗", then the server; "删除失败！" and its reason when it
    // refuses. True when deleted.
    bool DeleteCurrent();
};

// "提成模板编辑": one template and its rows. A new template's key is drawn from the server when
// the editor opens, so that its rows carry it before the save.
class TDuctModelEditLogic
{
public:
    TDuctModelEditLogic();

    TClientDataSet cdsDuctModel{QStringLiteral("cdsDuctModel")};
    TClientDataSet cdsDuctModelDetail{QStringLiteral("cdsDuctModelDetail")};
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};

    // A key of 1 or more edits that template; below 1 starts a new one with one row.
    void SetFID(int aFID);
    int AutoID() const { return m_autoID; }
    bool IsNew() const { return m_new; }
    // A new row: share 100, amounts 0, every kind "%", the next temporary key (answered).
    int AppendRow();
    // A cell typed into the row of that key; an empty text clears it.
    void SetCell(int aKey, const QString& aField, const QString& aText);
    void DeleteRow(int aKey);
    // The template's name as typed.
    void SetName(const QString& aName);
    QString Name() const;

    // Leaving the name edit: "输入提成模板名称" for an empty name; a new template named as a
    // stored one asks "[name] 已经存在 是否修改" (Yes edits the stored one); a stored template
    // renamed as another says "[name]已经存在，请换个名称". False: the focus goes back.
    bool NameLeft(const QString& aName);

    // "保存(&S)": the incomplete row under the cursor (aCurrentKey, 0: the dataset's) is dropped,
    // the new rows take their keys, "没有提成明细的模板不能被保存！" without rows; nothing changed
    // succeeds without a call; the rows, then the template, in one change set. True when saved.
    bool Save(int aCurrentKey = 0);

private:
    void load(int aAutoID);
    bool rowComplete() const;

    int m_autoID = 0;
    bool m_new = false;
    TNewRowKeys m_keys{-10000};
};
