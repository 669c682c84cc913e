#pragma once
// Client configuration page "Maintenance": export and import of the whole configuration.
#include <QWidget>

class QPushButton;

class sysConfig_Maintenance : public QWidget
{
    Q_OBJECT
public:
    explicit sysConfig_Maintenance(QWidget* parent = nullptr);

private slots:
    void on_btnImport_clicked();
    void on_btnExport_clicked();

private:
    void BuildForm();

    QPushButton* m_btnImport = nullptr;
    QPushButton* m_btnExport = nullptr;
};
