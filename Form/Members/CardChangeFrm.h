#pragma once

#include "BaseFrm.h"
#include "WorkerQueueQueryWidgets.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QTime>

#include <functional>

class QLineEdit;
class QPushButton;
class TCardChangeEdiTForm;
class TCheckComboBox;
class TDataSetGrid;

// "换卡/转卡管理": the card replacements and transfers of a time range and the chosen shops,
// from which a new one starts. Nothing in the list is edited or deleted.
class TCardChangeForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TCardChangeForm(QWidget* parent = nullptr);
    ~TCardChangeForm() override;

    // The default range from the business day's start and end times: one month back to the
    // end of the current business day (which may end after midnight).
    static std::pair<QDateTime, QDateTime> DefaultRange(const QTime& aStart, const QTime& aEnd,
                                                        const QDateTime& aNow);

    // Public so that tests press them as the buttons do.
    void bbtnRefreshClick();
    // "换卡(&C)" / "转卡(&M)": the change window with that caption, then the list again.
    void NewChange(const QString& aMode);
    void pmmiExcelClick();
    // How the change window runs (modal); tests drive it themselves.
    using EditorRunner = std::function<void(TCardChangeEdiTForm& aEditor)>;
    static EditorRunner& Editor();
    WorkerQueueQueryWidgets::TChooseFile ChooseExportFile;

    TClientDataSet& List() { return m_list; }

    QLineEdit* dbDateEhStart = nullptr;
    QLineEdit* dbDateEhEnd = nullptr;
    TCheckComboBox* cxccbShop = nullptr;
    QPushButton* btnReplace = nullptr;
    QPushButton* btnTransfer = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnClose = nullptr;
    TDataSetGrid* cxGrid = nullptr;

private:
    TClientDataSet m_list;
};
