#pragma once
// "Copy To": ticks the cameras that receive the plan being edited.
#include "dialog_ex.h"
#include <QList>

class QPushButton;
class RecPlanCopyPanel;

class RecPlanCopyTo : public DialogEx
{
    Q_OBJECT
public:
    RecPlanCopyTo(const QList<qint64>& sourceDevices, QWidget* parent = nullptr);
    ~RecPlanCopyTo() override;

    void GetCheckedChannels(QList<qint64>& ids);

    RecPlanCopyPanel* oGroupPanel = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

public slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
};
