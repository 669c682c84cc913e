/*
 * Home page. It holds a common-button frame and a base frame whose grid is filled with one button
 * per enabled module. The two button groups are exposed so the owner can connect their idClicked
 * signals. RefreshPage rebuilds the base buttons from Frame::IsModuleEnabled each time it runs,
 * and ModuleName gives each button's label from its module id.
 */
#include "custom_form.h"
#include "frame.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

CustomForm::CustomForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("CustomForm"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 40, 40, 40);
    m_commonFrame = new QFrame(this);
    m_commonFrame->setObjectName(QStringLiteral("Common_btn"));
    m_baseFrame = new QFrame(this);
    m_baseFrame->setObjectName(QStringLiteral("Base_btn"));
    m_baseGrid = new QGridLayout(m_baseFrame);
    m_baseGrid->setSpacing(16);
    layout->addWidget(m_commonFrame);
    layout->addWidget(m_baseFrame);
    layout->addStretch(1);
    m_baseGroup = new QButtonGroup(this);
    m_commonGroup = new QButtonGroup(this);
}

QString CustomForm::ModuleName(int btn)
{
    // Indexed by the module button value, so entries stay in the order of PAGE_BTN_E, with index 0
    // the home page.
    static const char* const names[] = {"Control Panel", "Live View", "Playback", "E-map", "KT Video Wall", "View",
                                        "Alarm Configuration", "Alarm Records", "Client Configuration",
                                        "Sequence Resource", "Audio", "People Counting", "Device Management",
                                        "User Management", "Recording Schedule", "Operation Log"};
    // Ids outside the table give an empty string.
    if (btn < 0 || btn >= static_cast<int>(sizeof(names) / sizeof(names[0])))
        return QString();
    return tr(names[btn]);
}

void CustomForm::RefreshPage()
{
    // Old buttons are removed from the group and deleted, which also takes them out of the grid,
    // before the enabled set is laid out again.
    for (QAbstractButton* b : m_baseGroup->buttons()) {
        m_baseGroup->removeButton(b);
        delete b;
    }
    int n = 0;
    for (int btn = PAGE_BTN_LIVE; btn <= PAGE_BTN_OPLOG; ++btn) {
        if (!Frame::IsModuleEnabled(static_cast<PAGE_BTN_E>(btn)))
            continue;
        auto* b = new QPushButton(ModuleName(btn), m_baseFrame);
        b->setObjectName(QStringLiteral("ModuleBtn"));
        b->setMinimumSize(180, 64);
        // The button's id in the group is the module value, so idClicked reports which module was
        // chosen.
        m_baseGroup->addButton(b, btn);
        // Five buttons per row, in order of the enabled modules. For example, the eighth enabled
        // button (n = 7) goes to row 1, column 2.
        m_baseGrid->addWidget(b, n / 5, n % 5);
        ++n;
    }
}
