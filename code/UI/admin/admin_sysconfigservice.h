/*
 * Declares the Service page. Its owner calls LoadConfig and SaveConfig; SaveConfig returns 0 when
 * the data is saved or unchanged, and otherwise returns the service's nonzero result.
 */
#pragma once
// Client configuration page "Service": automatic time synchronisation of the devices.
#include "svc_rec_config.h"
#include <QWidget>

class QComboBox;
class QPushButton;
class CustomCheck;

class SysConfigService : public QWidget
{
    Q_OBJECT
public:
    explicit SysConfigService(QWidget* parent = nullptr);

    void LoadConfig();
    int SaveConfig();

private slots:
    void on_btnDefault_clicked();
    void EnableSync_clicked();

private:
    void BuildForm();

    CustomCheck* m_enableSync = nullptr;
    QComboBox* m_interval = nullptr;
    QPushButton* m_btnDefault = nullptr;

    CServiceParam m_param;
};
