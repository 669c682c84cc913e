/*
 * Declares the "Share My Cloud Device" dialog and its form struct. setupUi builds the form's
 * widgets, and the dialog reaches them through ui. Form() gives read-only access to them. The ok
 * and cancel presses reach the two private slots.
 */
#pragma once
// "Share My Cloud Device": shares one own cloud device with another account.
#include "dialog_ex.h"
#include "svc_rec_org.h"

class CustomDateTimeEdit;
class CustomEdit;
class MulitLineEdit;
class QComboBox;
class QPushButton;

namespace Ui {
struct DevCloudShareInfo
{
    ::CustomEdit* oNameEdit = nullptr;
    ::CustomEdit* oSharedToEdit = nullptr;
    ::CustomDateTimeEdit* dateTimeEdit = nullptr;
    QComboBox* cbxUsers = nullptr;
    ::MulitLineEdit* oDesc = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    void setupUi(QDialog* w);
};
} // namespace Ui

class DevCloudShareInfo : public DialogEx
{
    Q_OBJECT
public:
    explicit DevCloudShareInfo(QWidget* parent = nullptr);
    ~DevCloudShareInfo() override;

    void SetDevice(const CDeviceBean* device);

    const Ui::DevCloudShareInfo* Form() const { return ui; }

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    Ui::DevCloudShareInfo* ui = nullptr;
    // Identifier of the device being shared; it starts at -1.
    DEV_ID m_lDevId = -1;
};
