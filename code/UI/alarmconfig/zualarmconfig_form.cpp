/*
 * Builds the alarm configuration page in code: a tab widget with a camera tab and a device tab,
 * both built by the same lambda. Each tab holds a horizontal splitter with a caption button over a
 * channel tree on the left and its own AlarmConfigLinkCfg editor on the right. A channel chosen in
 * a tree goes only to that tab's editor. RefreshPage resets both editors and then asks both trees
 * to refresh.
 */
#include "zualarmconfig_form.h"
#include "alarmconfig_camera_panel.h"
#include "alarmconfig_device_panel.h"
#include "alarmconfig_linkcfg.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

ZuAlarmConfigForm::ZuAlarmConfigForm(QWidget* parent) : PageForm(parent)
{
    setObjectName(QStringLiteral("ZuAlarmConfigForm"));
    resize(904, 713);
    auto* h4 = new QHBoxLayout(this);
    h4->setObjectName(QStringLiteral("horizontalLayout_4"));
    h4->setSpacing(0);
    h4->setContentsMargins(0, 0, 0, 0);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    h4->addWidget(tabWidget);

    // One tab: a caption button above the tree on the left, the editor on the right.
    auto makeTab = [this](const char* tabName, const char* frameName, const char* layoutName, const char* splitterName,
                          const char* leftName, const char* leftLayout, QPushButton*& caption, const char* captionName,
                          QWidget* tree, AlarmConfigLinkCfg*& editor, const char* editorName) {
        // The tab starts without a parent; addTab in the constructor reparents it into the tab
        // widget.
        auto* tab = new QWidget();
        tab->setObjectName(QLatin1String(tabName));
        auto* tabLayout = new QVBoxLayout(tab);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        auto* outer = new QFrame(tab);
        outer->setObjectName(QLatin1String(frameName));
        tabLayout->addWidget(outer);
        auto* h = new QHBoxLayout(outer);
        h->setObjectName(QLatin1String(layoutName));
        h->setSpacing(0);
        h->setContentsMargins(0, 0, 0, 0);
        auto* splitter = new QSplitter(Qt::Horizontal, outer);
        splitter->setObjectName(QLatin1String(splitterName));
        h->addWidget(splitter);
        auto* left = new QFrame(splitter);
        left->setObjectName(QLatin1String(leftName));
        auto* v = new QVBoxLayout(left);
        v->setObjectName(QLatin1String(leftLayout));
        v->setSpacing(0);
        v->setContentsMargins(1, 1, 1, 1);
        // caption and editor are reference parameters, so the member pointers passed in (such as
        // oCameraAlarmBtn and oCameraLinkCfg) are set here.
        caption = new QPushButton(left);
        caption->setObjectName(QLatin1String(captionName));
        v->addWidget(caption);
        // The tree is created by the caller without a parent and is reparented into the left frame
        // here.
        tree->setParent(left);
        v->addWidget(tree);
        editor = new AlarmConfigLinkCfg(splitter);
        editor->setObjectName(QLatin1String(editorName));
        splitter->addWidget(left);
        splitter->addWidget(editor);
        // The left side keeps its size when the splitter grows; all extra width goes to the
        // editor.
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        // These calls replace the per-tab names given above, so the splitter and caption of both
        // tabs end up with the shared names PanelBackgroud and PanelCtrl.
        splitter->setObjectName(QStringLiteral("PanelBackgroud"));
        caption->setObjectName(QStringLiteral("PanelCtrl"));
        // The caller keeps the splitter as frame_camera or frame_device and adds the tab itself.
        return std::make_pair(tab, splitter);
    };

    oGroupPanel = new AlarmCfgCameraPanel();
    oGroupPanel->setObjectName(QStringLiteral("oGroupPanel"));
    auto camera = makeTab("tab_Camera", "oFrameCamera", "horizontalLayout", "frame_camera", "frame_2", "verticalLayout_4",
                          oCameraAlarmBtn, "oCameraAlarmBtn", oGroupPanel, oCameraLinkCfg, "oCameraLinkCfg");
    frame_camera = camera.second;
    tabWidget->addTab(camera.first, tr("Camera Alarm"));

    oDevicePanel = new AlarmCfgDevicePanel();
    oDevicePanel->setObjectName(QStringLiteral("oDevicePanel"));
    auto device = makeTab("tab_Device", "oFrameDevice", "horizontalLayout_2", "frame_device", "frame", "verticalLayout_3",
                          oDeviceAlarmBtn, "oDeviceAlarmBtn", oDevicePanel, oDeviceLinkCfg, "oDeviceLinkCfg");
    frame_device = device.second;
    tabWidget->addTab(device.first, tr("Device Alarm"));
    tabWidget->setCurrentIndex(0);

    oDeviceAlarmBtn->setText(tr("Device"));
    oCameraAlarmBtn->setText(tr("Camera"));
    // Camera selections reach OnSelCamera of the camera editor and device selections reach
    // OnSelDevice of the device editor; the two tabs never share an editor.
    connect(oGroupPanel, &AlarmCfgCameraPanel::select_chn, oCameraLinkCfg, &AlarmConfigLinkCfg::OnSelCamera);
    connect(oDevicePanel, &AlarmCfgDevicePanel::select_chn, oDeviceLinkCfg, &AlarmConfigLinkCfg::OnSelDevice);
}

void ZuAlarmConfigForm::RefreshPage()
{
    // Both editors drop their current device before both trees are asked to refresh.
    oCameraLinkCfg->ResetDevice();
    oDeviceLinkCfg->ResetDevice();
    oGroupPanel->RefreshTreeLater();
    oDevicePanel->RefreshTreeLater();
}
