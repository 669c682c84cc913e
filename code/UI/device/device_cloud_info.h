#pragma once
// Adds a device to the cloud account by register code, or renames a cloud device.
#include "dialog_ex.h"
#include "svc_rec_org.h"

class CustomCheck;
class CustomEdit;
class QLabel;
class QPushButton;

namespace Ui {
struct DevCloudInfo
{
    QLabel* oMediaCodeLabel = nullptr;
    ::CustomEdit* oNameEdit = nullptr;
    QLabel* oMediaPortLabel = nullptr;
    ::CustomEdit* oRegNumEdit = nullptr;
    ::CustomCheck* syncCloud = nullptr;
    QPushButton* oAddOk = nullptr;
    QPushButton* oAddCancel = nullptr;

    void setupUi(QDialog* w);
};
} // namespace Ui

class DevCloudInfo : public DialogEx
{
    Q_OBJECT
public:
    explicit DevCloudInfo(QWidget* parent = nullptr);
    ~DevCloudInfo() override;

    // Null: add mode; a device: rename mode for that device.
    void SetDevice(const CDeviceBean* device);

    const Ui::DevCloudInfo* Form() const { return ui; }

private slots:
    void on_oAddOk_clicked();
    void on_oAddCancel_clicked();

private:
    Ui::DevCloudInfo* ui = nullptr;
    CDeviceBean m_device;
    bool m_bAdd = true;
};
