#pragma once
// "Device Info" for adding or changing one decoder; remembers the credentials used last.
#include "dialog_ex.h"
#include "svc_rec_org.h"

class CustomEdit;
class DevAddrEdit;
class QPushButton;

class DevDecoderInfo : public DialogEx
{
    Q_OBJECT
public:
    explicit DevDecoderInfo(QWidget* parent = nullptr);

    // Null: add mode; a record: edit mode for that device.
    void SetDevice(CDeviceBean* device);
    bool IsAddMode() const { return m_bAdd; }

private slots:
    void on_addBtn_clicked();
    void on_CancleBtn_clicked();

private:
    void LoadUserInfo();
    void SaveUserInfo();

    CustomEdit* m_name = nullptr;
    DevAddrEdit* m_address = nullptr;
    CustomEdit* m_port = nullptr;
    CustomEdit* m_user = nullptr;
    CustomEdit* m_password = nullptr;
    QPushButton* m_addBtn = nullptr;
    CDeviceBean m_device;
    bool m_bAdd = true;
    QString m_strGroup;
};
