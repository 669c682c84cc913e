/*
 * Declares the cloud login dialog, built by setupUi from a title bar, name and password edits, the
 * remember box, two link buttons and the login button, and driven through WaitTaskDialog's task
 * result.
 */
#pragma once
// Login of the cloud device account; remembers the account in config.ini ("DevCloudUser").
#include "wait_taskdialog.h"

class CustomCheck;
class CustomEdit;
class QFrame;
class QLabel;
class QPushButton;
class WidgetTitle;

namespace Ui {
struct DevCloudLogin
{
    ::WidgetTitle* widgetTitle = nullptr;
    QFrame* frame = nullptr;
    QLabel* lblName = nullptr;
    ::CustomEdit* oNameEdit = nullptr;
    QLabel* lblPassword = nullptr;
    ::CustomEdit* oPasswordEdit = nullptr;
    ::CustomCheck* cbRemember = nullptr;
    QPushButton* btnReg = nullptr;
    QPushButton* btnForget = nullptr;
    QPushButton* oLogin = nullptr;

    void setupUi(QDialog* w);
};
} // namespace Ui

class DevCloudLogin : public WaitTaskDialog
{
    Q_OBJECT
public:
    explicit DevCloudLogin(QWidget* parent = nullptr);
    ~DevCloudLogin() override;

    // Public, so the stored account can be reloaded or written from outside the dialog.
    void LoadAccount();
    void SaveAccount();

    const Ui::DevCloudLogin* Form() const { return ui; }

signals:
    // Carries the failed result code and the thread; a successful login emits nothing.
    void sig_Finish(int, TaskThread*);

protected:
    void OnTaskResult(int result, TaskThread* thread) override;

private slots:
    void on_oLogin_clicked();
    void on_btnReg_clicked();
    void on_btnForget_clicked();

private:
    Ui::DevCloudLogin* ui = nullptr;
};
