#pragma once

#include "CaseHistoryLogic.h"
#include "RecordForms.h"

#include <functional>

class QLineEdit;

// "理疗方案": the physiotherapy schemes under their list; the six list fields are picked.
class TCaseHistoryfrom : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit TCaseHistoryfrom(QWidget* parent = nullptr);
    ~TCaseHistoryfrom() override;

    TCaseHistoryLogic& Logic() { return static_cast<TCaseHistoryLogic&>(EditorLogic()); }

    // The picker of one of the six fields ("F_MASTERPOINT" …): true when the field changed.
    bool PickField(const QString& aField);
    // How the names are picked (ShowFieldSelector: the chosen names, or "null" when
    // cancelled); tests answer it instead.
    std::function<QString(const TClientDataSet& aList, const QString& aCurrent)> PickNames;

    QLineEdit* dbeName = nullptr;
    QLineEdit* dbedtMasterPoint = nullptr;
    QLineEdit* dbedtCostarPoint = nullptr;
    QLineEdit* dbedtAdjustPoint = nullptr;
    QLineEdit* btnMeridian = nullptr;
    QLineEdit* btnBodyparts = nullptr;
    QLineEdit* btnAcupuncturepoint = nullptr;
    QLineEdit* dbeRemark = nullptr;

protected:
    QWidget* NewRowFocus() const override;

private:
    QLineEdit* addPicked(const QString& aLabel, const QString& aName, const QString& aField);
};

// "穴位管理": the points; a stored point's code changes only through "改编号(&P)".
class TPointBrowseForm : public TRecordEditorForm
{
    Q_OBJECT
public:
    explicit TPointBrowseForm(QWidget* parent = nullptr);
    ~TPointBrowseForm() override;

    TPointLogic& Logic() { return static_cast<TPointLogic&>(EditorLogic()); }

    QLineEdit* dbeName = nullptr;
    QLineEdit* dbeMinutes = nullptr;

protected:
    QWidget* NewRowFocus() const override;
    void closeEvent(QCloseEvent* aEvent) override;
    void reject() override;

private:
    void dropAndReload();
};
