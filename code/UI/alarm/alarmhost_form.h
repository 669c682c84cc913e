#pragma once
// Alarm host page: a "Partition" and a "Zone" tab, each shown only to a user who holds its
// permission (14 and 15).
#include "page_form.h"

class AlarmHostChnForm;
class AlarmHostGroupForm;
class QTabWidget;
class QVBoxLayout;

namespace Ui {
struct AlarmHostForm
{
    QVBoxLayout* verticalLayout = nullptr;
    QTabWidget* tabWidget = nullptr;

    void setupUi(QWidget* page);
};
} // namespace Ui

class AlarmHostForm : public PageForm
{
    Q_OBJECT
public:
    explicit AlarmHostForm(QWidget* parent = nullptr);
    ~AlarmHostForm() override;

    void RefreshPage() override;

    QTabWidget* TabWidget() const { return ui->tabWidget; }
    AlarmHostGroupForm* GroupForm() const { return m_pGroupForm; }
    AlarmHostChnForm* ChnForm() const { return m_pChnForm; }

private:
    Ui::AlarmHostForm* ui = nullptr;
    AlarmHostGroupForm* m_pGroupForm = nullptr;
    AlarmHostChnForm* m_pChnForm = nullptr;
};
