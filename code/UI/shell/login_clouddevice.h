#pragma once
// Choice of a cloud device after a cloud-account login, with a NAT test.
#include "dialog_ex.h"
#include "CServiceManager.h"
#include <QListWidgetItem>
#include <QThread>
#include <list>

class QLabel;
class QListWidget;
class QPushButton;

// One row of the device list with a copy of its record.
class CloudDevListItem : public QListWidgetItem
{
public:
    CloudDevListItem(QListWidget* view, const CCloudDevBean& device, bool choosable);
    CCloudDevBean m_device;
    bool m_choosable = false;
};

class GetNatTypeThread : public QThread
{
    Q_OBJECT
public:
    explicit GetNatTypeThread(int area) : m_area(area) {}

signals:
    void nat_type(int type);

protected:
    void run() override;

private:
    int m_area = 0;
};

class LoginCloudDevice : public DialogEx
{
    Q_OBJECT
public:
    explicit LoginCloudDevice(QWidget* parent);
    ~LoginCloudDevice() override;
    void SetCloudAccount(const QString& account);
    void SetServerArea(int area);
    void LoadDeviceList();
    void FillDeviceList();

public slots:
    void onItemClicked(QListWidgetItem* item);
    void onItemDoubleClicked(QListWidgetItem* item);
    void onBtnOkClicked();
    void onBtnCancelClicked();
    void onRefreshDevList();
    // Closed without a device login: the result is -1.
    void OnCloseWindow() override;
    void OnGetNatType();
    void OnSetNatType(int code);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QLabel* label = nullptr;
    QPushButton* refreshBtn = nullptr;
    QListWidget* CoudDevList = nullptr;
    QPushButton* delect = nullptr;
    QPushButton* okBtn = nullptr;
    QLabel* label_mess = nullptr;

    QString m_account;
    std::list<CCloudDevBean> m_devices;
    CCloudDevBean m_chosen;
    int m_area = 0;
    GetNatTypeThread* m_natThread = nullptr;
};
