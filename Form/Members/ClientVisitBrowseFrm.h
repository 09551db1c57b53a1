#pragma once

#include "BaseFrm.h"
#include "dataset/ClientDataSet.h"

#include <functional>

class QCheckBox;
class QDateEdit;
class QPushButton;
class TCheckComboBox;
class TClientVisitEdiTForm;
class TDataSetGrid;
class TSearchFrame;

// "会员回访管理": the return visits of the chosen shops and days, of one member (FindValue a
// card number, whatever the days), or due today ("回访提醒"); with add, edit, delete and
// export. One window at a time, shown modelessly.
class TClientVisitBrowseForm : public TBaseForm
{
    Q_OBJECT
    // "-1" does nothing; any other value is kept and the list loaded with it.
    Q_PROPERTY(QString FindValue READ FindValue WRITE SetFindValue)
public:
    static constexpr QStringView kGridIni = u"GridIni\\ClientVisitBrowseForm.ini";

    explicit TClientVisitBrowseForm(QWidget* parent = nullptr);
    ~TClientVisitBrowseForm() override;

    // The living list, or a new one (not shown yet).
    static TClientVisitBrowseForm* Ensure(QWidget* aOwner);
    static TClientVisitBrowseForm* Current();
    // The members gateway's entries: a member's visits (right 122) and a new visit for him
    // (right 123).
    static void InstallGateway();
    static void ShowForClient(QWidget* aOwner, const QString& aClientID);
    static void AddForClient(QWidget* aOwner, const QString& aClientID);

    QString FindValue() const { return FFindValue; }
    void SetFindValue(const QString& aValue);

    // The handlers, public so that tests press them as the controls do.
    void bbtnRefreshClick();
    void bbtnAddClick();
    void bbtnEditClick();
    void bbtnDeleteClick();
    void chkAwokeClick();
    bool SelectVisit(int aAutoID);

    // How an editor runs (modal); tests drive it themselves.
    using EditorRunner = std::function<int(TClientVisitEdiTForm& aEditor)>;
    static EditorRunner& Editor();

    TClientDataSet cdsVClientVisit{QStringLiteral("cdsVClientVisit")};
    TCheckComboBox* cxccbShop = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QCheckBox* chkAwoke = nullptr;
    QPushButton* bbtnAdd = nullptr;
    QPushButton* bbtnEdit = nullptr;
    QPushButton* bbtnDelete = nullptr;
    QPushButton* bbtnRefresh = nullptr;
    QPushButton* bbtnReturn = nullptr;
    TSearchFrame* SearchFrame = nullptr;
    TDataSetGrid* cxgrdVisit = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void load();
    int currentAutoID() const;
    QString FFindValue;
};
