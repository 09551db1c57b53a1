#pragma once

#include "dataset/ClientDataSet.h"

// "收支类型": the kinds of income ("收入") and expense ("支出") entries.
class TAccountTypeLogic
{
public:
    TClientDataSet cdsAccountType;

    // Opening and "刷新(&F)".
    void Load();
    // "新增(&A)": a new type of income.
    void Append();
    // "删除(&D)": the current type into the change log; false without one.
    bool DeleteCurrent();
    // "取消(&C)": every change not yet saved is dropped.
    void CancelAll();

    enum class SaveResult
    {
        NothingToSave,
        Failed,
        Saved
    };
    // "保存(&S)": posts a pending edit and sends the changes; a failure shows
    // "有错误产生，请检查！" and the server's message; Saved loads the list again.
    SaveResult Save();
};
