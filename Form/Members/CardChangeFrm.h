#pragma once

#include "BaseFrm.h"
#include "WorkerQueueQueryWidgets.h"
#include "dataset/ClientDataSet.h"

#include <QDateTime>
#include <QTime>

#include <functional>

class QAction;
class QLineEdit;
class QPushButton;
class TCardChangeEdiTForm;
class TCheckComboBox;
class TDataSetGrid;
class TColumnPanel;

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
    // "单据补打" / "可视卡补打": the receipt or the visual card of the change under the cursor,
    // previewed; nothing for an empty list.
    void pmmiReprintBillClick();
    void pmmiReprintViewCardClick();
    // "设置(&S)": the column panel. "打印(&P)": the listed changes through the shop's
    // "Report/CardChange.fr3" (else the window's own layout) with the two times, previewed.
    void bbtnOptionClick();
    void bbtnPrintClick();
    // The list report's layout when the shop has no template of its own.
    static QByteArray DefaultReportLayout();
    // "青鸾瞭望" (right 273): the snapshots of the changes in the list.
    void pmmiCaptureClick();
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
    QPushButton* bbtnPrint = nullptr;
    QPushButton* bbtnOption = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnClose = nullptr;
    TDataSetGrid* cxGrid = nullptr;
    // "请选择要查看/打印的列": one box per column, hidden until "设置".
    TColumnPanel* pnlColumns = nullptr;
    QAction* pmmiReprintViewCard = nullptr;
    QAction* pmmiCapture = nullptr;

    // The grid's layout under the program folder.
    static constexpr QStringView kGridIni = u"GridIni/CardChange.ini";

private:
    void reprint(bool aViewCard);

    TClientDataSet m_list;
};
