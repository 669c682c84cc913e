#pragma once
// Device management page: device kinds with their pages on the "Device" tab, the device groups
// beside the devices of the chosen group on the "Group" tab.
#include "page_form.h"
#include "svc_types.h"

class DevCloud;
class DevDecoder;
class DevEncode;
class DevManageGroup;
class GroupShowDev;
class KeyboardWidget;
class QListWidget;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace Ui {
struct DevManageForm
{
    QVBoxLayout* verticalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QSplitter* DeviceSplitter = nullptr;
    QListWidget* oDevType = nullptr;
    QStackedWidget* oDevList = nullptr;
    ::DevEncode* oPageEncode = nullptr;
    ::DevDecoder* oPageDecord = nullptr;
    ::DevCloud* oPageCloud = nullptr;
    ::KeyboardWidget* oPageKeybard = nullptr;
    QSplitter* GroupSplitter = nullptr;
    ::DevManageGroup* oGroupWidget = nullptr;
    ::GroupShowDev* oGroupWidgetView = nullptr;

    // With tabs, the two splitters are made as its pages (empty while they join it).
    void setupUi(QWidget* w, QTabWidget* tabs = nullptr);
    void retranslateUi(QWidget* w);
};
} // namespace Ui

class DevManageForm : public PageForm
{
    Q_OBJECT
public:
    explicit DevManageForm(QWidget* parent = nullptr);
    ~DevManageForm() override;

    void RefreshPage() override;

    const Ui::DevManageForm* Form() const { return ui; }
    QTabWidget* Tabs() const { return m_tabs; }

private:
    Ui::DevManageForm* ui = nullptr;
    QTabWidget* m_tabs = nullptr;
};
