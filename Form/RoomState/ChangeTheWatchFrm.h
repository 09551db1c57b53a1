#pragma once

#include "BaseFrm.h"

#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;

// "交换值班": hands the watch from the technician on watch to the one taking over, in the
// dynamic queue; stays open for the next hand-over. A new dialog for each use.
class TChangeTheWatchForm : public TBaseForm
{
    Q_OBJECT
    Q_PROPERTY(QString edtTheWatchWorker READ TheWatchWorker WRITE SetTheWatchWorker)
public:
    explicit TChangeTheWatchForm(QWidget* parent = nullptr);

    QString TheWatchWorker() const;
    void SetTheWatchWorker(const QString& aNumber);

    // The shop whose queue changes; the filter board's (else the station's) when empty.
    std::function<QString()> ShopId;

    // "确定": the server's answer is shown either way; on success both fields are emptied.
    void btnOKClick();

    QLineEdit* edtTheWatchWorker = nullptr;
    QLineEdit* edtReplaceWorker = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
