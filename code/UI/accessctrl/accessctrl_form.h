#pragma once
// Access-control page: door control, entry/exit records and personnel as tabs, each shown
// only while the user holds its permission.
#include "page_form.h"

class AccessCtrlChnForm;
class AccessCtrlPersonForm;
class AccessCtrlRcdForm;
class QTabWidget;
class QVBoxLayout;

// Widgets of the page.
struct AccessCtrlFormUi
{
    QVBoxLayout* verticalLayout = nullptr;
    QTabWidget* tabWidget = nullptr;
};

class AccessCtrlForm : public PageForm
{
public:
    explicit AccessCtrlForm(QWidget* parent = nullptr);
    ~AccessCtrlForm() override;

    void RefreshPage() override;
    void OpenPage() override;

    AccessCtrlChnForm* ChnForm() const { return chnForm; }
    AccessCtrlRcdForm* RcdForm() const { return rcdForm; }
    AccessCtrlPersonForm* PersonForm() const { return personForm; }

private:
    AccessCtrlFormUi* ui = nullptr;
    AccessCtrlChnForm* chnForm = nullptr;
    AccessCtrlRcdForm* rcdForm = nullptr;
    AccessCtrlPersonForm* personForm = nullptr;
};
